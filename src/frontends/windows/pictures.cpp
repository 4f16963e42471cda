#include "frontends/windows/pictures.h"

#include <wincodec.h>
#include <windows.h>

#include <cstdio>

#include "frontends/windows/wide_text.h"

namespace nuukan {

namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (pointer_) pointer_->Release();
  }
  Interface** out() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

std::string describe(HRESULT result) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0,
                 nullptr);
  std::string message = text ? narrow(text) : std::string();
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return message.empty() ? std::string("error ") + code : message + " (" + code + ")";
}

bool imagingFactory(Com<IWICImagingFactory>& factory, std::string& reason) {
  const HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_PPV_ARGS(factory.out()));
  if (FAILED(result)) reason = "the Windows Imaging Component is not available: " + describe(result);
  return SUCCEEDED(result);
}

// Copies whatever the source holds, converted to premultiplied BGRA.
std::optional<Bitmap> copyPixels(IWICImagingFactory* factory, IWICBitmapSource* source,
                                 std::string& reason) {
  Com<IWICFormatConverter> converter;
  HRESULT result = factory->CreateFormatConverter(converter.out());
  if (SUCCEEDED(result)) {
    result = converter->Initialize(source, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                   nullptr, 0.0, WICBitmapPaletteTypeCustom);
  }
  UINT width = 0, height = 0;
  if (SUCCEEDED(result)) result = converter->GetSize(&width, &height);
  Bitmap bitmap;
  if (SUCCEEDED(result)) {
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
    result = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bitmap.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(bitmap.pixels.data()));
  }
  if (FAILED(result)) {
    reason = describe(result);
    return std::nullopt;
  }
  return bitmap;
}

}  // namespace

std::optional<Bitmap> loadBitmap(const std::filesystem::path& file, std::string& reason) {
  Com<IWICImagingFactory> factory;
  if (!imagingFactory(factory, reason)) return std::nullopt;
  Com<IWICBitmapDecoder> decoder;
  HRESULT result = factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                      WICDecodeMetadataCacheOnDemand,
                                                      decoder.out());
  Com<IWICBitmapFrameDecode> frame;
  if (SUCCEEDED(result)) result = decoder->GetFrame(0, frame.out());
  if (FAILED(result)) {
    reason = describe(result);
    return std::nullopt;
  }
  return copyPixels(factory.get(), frame.get(), reason);
}

Bitmap resampled(const Bitmap& bitmap, int width, int height) {
  if (width == bitmap.width && height == bitmap.height) return bitmap;
  std::string reason;
  Com<IWICImagingFactory> factory;
  Com<IWICBitmap> source;
  Com<IWICBitmapScaler> scaler;
  if (!imagingFactory(factory, reason)) return bitmap;
  HRESULT result = factory->CreateBitmapFromMemory(
      static_cast<UINT>(bitmap.width), static_cast<UINT>(bitmap.height),
      GUID_WICPixelFormat32bppPBGRA, static_cast<UINT>(bitmap.width) * 4,
      static_cast<UINT>(bitmap.pixels.size() * 4),
      reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(bitmap.pixels.data())), source.out());
  if (SUCCEEDED(result)) result = factory->CreateBitmapScaler(scaler.out());
  if (SUCCEEDED(result)) {
    result = scaler->Initialize(source.get(), static_cast<UINT>(width), static_cast<UINT>(height),
                                WICBitmapInterpolationModeFant);
  }
  if (FAILED(result)) return bitmap;
  auto scaled = copyPixels(factory.get(), scaler.get(), reason);
  return scaled ? *scaled : bitmap;
}

}  // namespace nuukan
