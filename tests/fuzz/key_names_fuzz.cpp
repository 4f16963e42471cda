// libFuzzer entry point: any bytes as a key event handed to the front end.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/key_names_property.h"

// A key event is made with the application's keyboard device, as in the game.
// The application is never destroyed: libFuzzer ends the process with exit(),
// and Qt's own static objects may already be gone by then.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static const QGuiApplication* application = new QGuiApplication(*argc, *argv);
  (void)application;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      nuukan::fuzzing::keyNamesFault({reinterpret_cast<const char*>(data), size});
  if (!fault.empty()) {
    std::fprintf(stderr, "key names: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
