/*
 * Decodes picture files with the Windows Imaging Component into premultiplied 32-bit bitmaps, and
 * resamples bitmaps with it. Com holds each interface and releases it on scope exit. describe
 * turns an HRESULT into one readable line, from nameOf's list or else the system's message.
 * loadBitmap measures a PNG's header before WIC is asked, then makes a factory and decoder, reads
 * frame 0's size, checks it and converts the pixels through copyPixels. resampled wraps an
 * existing bitmap for WIC's scaler and hands back the original whenever a step fails.
 */
#include "frontends/windows/pictures.h"

#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <limits>

#include "frontends/windows/wide_text.h"
#include "shell/picture_size.h"

namespace nuukan {

namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  // Copying is deleted, so the one held reference is released exactly once.
  ~Com() {
    if (pointer_) pointer_->Release();
  }
  // Gives a creating call the address to store the new interface in.
  Interface** out() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

// WIC's own words for its errors are few and often missing under wine; the
// common ones are named here, and the code is kept for the rest.
const char* nameOf(HRESULT result) {
  switch (result) {
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT:
    case WINCODEC_ERR_COMPONENTNOTFOUND:
      return "not a picture WIC can read";
    case WINCODEC_ERR_BADHEADER:
    case WINCODEC_ERR_BADIMAGE:
    case WINCODEC_ERR_BADSTREAMDATA:
      return "a damaged picture";
    case WINCODEC_ERR_STREAMREAD:
    case HRESULT_FROM_WIN32(ERROR_HANDLE_EOF):
      return "the file ends too soon";
    case WINCODEC_ERR_FRAMEMISSING:
      return "the file holds no picture";
    case WINCODEC_ERR_IMAGESIZEOUTOFRANGE:
    case HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW):
      return "too large";
    case E_OUTOFMEMORY:
      return "not enough memory to decode it";
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
      return "the file is not there";
    case E_ACCESSDENIED:
      return "the file may not be read";
    default:
      // nullptr makes describe fall back to the system's own message text.
      return nullptr;
  }
}

std::string systemMessage(HRESULT result) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
  // pointer, which is why it is freed with LocalFree below.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0,
                 nullptr);
  std::string message = text ? narrow(text) : std::string();
  if (text) LocalFree(text);
  // Trailing line breaks, spaces and full stops go so the words can be followed by " (code)": a
  // text ending ".\r\n" loses all three.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

std::string describe(HRESULT result) {
  char code[16];
  // Eight upper-case hex digits, padded: E_ACCESSDENIED gives "the file may not be read
  // (0x80070005)", and a code with no words at all gives "error 0x…".
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  const char* name = nameOf(result);
  const std::string words = name ? name : systemMessage(result);
  return words.empty() ? std::string("error ") + code : words + " (" + code + ")";
}

bool imagingFactory(Com<IWICImagingFactory>& factory, std::string& reason) {
  const HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_PPV_ARGS(factory.out()));
  // The factory failing means no picture can be decoded, so the reason names the component itself.
  if (FAILED(result)) reason = "the Windows Imaging Component is not available: " + describe(result);
  return SUCCEEDED(result);
}

// A row's bytes and the whole picture's, at 4 bytes a pixel, as WIC takes
// them in a UINT each; nullopt when either does not fit, or the picture
// is not one a signed int can measure.
struct PixelBytes {
  UINT row;
  UINT total;
};

std::optional<PixelBytes> pixelBytes(std::uint64_t width, std::uint64_t height) {
  constexpr std::uint64_t most = std::numeric_limits<UINT>::max();
  constexpr std::uint64_t side = std::numeric_limits<int>::max();
  // Capping each side at INT_MAX lets Bitmap's int fields hold it, and keeps width × 4 from
  // overflowing 64 bits.
  if (width > side || height > side || width * 4 > most) return std::nullopt;
  const std::uint64_t row = width * 4;
  // The total is checked by division so the product itself never overflows: 20000 × 60000 gives
  // rows of 80000 bytes, above 4294967295 / 60000 = 71582, so it is refused. A height of 0 gives a
  // total of 0.
  if (height != 0 && row > most / height) return std::nullopt;
  return PixelBytes{static_cast<UINT>(row), static_cast<UINT>(row * height)};
}

// Copies whatever the source holds, converted to premultiplied BGRA.
std::optional<Bitmap> copyPixels(IWICImagingFactory* factory, IWICBitmapSource* source,
                                 std::string& reason) {
  Com<IWICFormatConverter> converter;
  // Each step runs only if the one before succeeded, so the first failure carries through to the
  // single report below.
  HRESULT result = factory->CreateFormatConverter(converter.out());
  if (SUCCEEDED(result)) {
    // 32bppPBGRA stores bytes blue, green, red, alpha, which a little-endian uint32 reads as
    // 0xAARRGGBB, the Bitmap's layout.
    result = converter->Initialize(source, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                   nullptr, 0.0, WICBitmapPaletteTypeCustom);
  }
  UINT width = 0, height = 0;
  if (SUCCEEDED(result)) result = converter->GetSize(&width, &height);
  const auto bytes = pixelBytes(width, height);
  // A size too large for WIC's UINT byte counts is reported as an overflow, which describe names
  // "too large".
  if (SUCCEEDED(result) && !bytes) result = HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW);
  Bitmap bitmap;
  if (SUCCEEDED(result)) {
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    // One uint32 per pixel, so the vector holds exactly bytes->total bytes; bytes is non-empty
    // here because an empty one would have set a failure.
    bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
    // A null rectangle copies the whole picture.
    result = converter->CopyPixels(nullptr, bytes->row, bytes->total,
                                   reinterpret_cast<BYTE*>(bitmap.pixels.data()));
  }
  if (FAILED(result)) {
    reason = describe(result);
    return std::nullopt;
  }
  return bitmap;
}

// The size a PNG file's header gives, read without decoding it; nullopt for
// any other file. Wine's WIC decodes a PNG whole as soon as its decoder is
// made, before the frame's size can be asked, so a PNG is measured first.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(const std::filesystem::path& file) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  unsigned char head[24] = {};
  DWORD read = 0;
  // A short read or a failed open means the file is not measured here; WIC still decodes it and
  // its size is checked later.
  const bool whole = ReadFile(handle, head, sizeof head, &read, nullptr) && read == sizeof head;
  CloseHandle(handle);
  constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                         'I', 'H', 'D', 'R'};
  if (!whole || !std::equal(std::begin(signature), std::end(signature), head)) return std::nullopt;
  const auto bigEndian = [&](int at) {
    return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
           std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]};
  };
  // Width at offset 16 and height at 20, most significant byte first: bytes 00 00 01 2C give 300.
  return std::pair{bigEndian(16), bigEndian(20)};
}

}  // namespace

std::optional<Bitmap> loadBitmap(const std::filesystem::path& file, std::string& reason) {
  // Only a PNG whose header reads through is checked before decoding; any other file goes straight
  // to WIC.
  if (const auto size = pngSize(file)) {
    if (auto problem = pictureSizeProblem(size->first, size->second)) {
      reason = std::move(*problem);
      return std::nullopt;
    }
  }
  // A factory is made per call, so each load stands alone.
  Com<IWICImagingFactory> factory;
  if (!imagingFactory(factory, reason)) return std::nullopt;
  Com<IWICBitmapDecoder> decoder;
  HRESULT result = factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                      WICDecodeMetadataCacheOnDemand,
                                                      decoder.out());
  Com<IWICBitmapFrameDecode> frame;
  // Only the first frame is read; a file with several pictures gives its first.
  if (SUCCEEDED(result)) result = decoder->GetFrame(0, frame.out());
  UINT width = 0, height = 0;
  if (SUCCEEDED(result)) result = frame->GetSize(&width, &height);
  if (FAILED(result)) {
    reason = describe(result);
    return std::nullopt;
  }
  // The same size rule again, now for files that were not measured as PNGs.
  if (auto problem = pictureSizeProblem(width, height)) {
    reason = std::move(*problem);
    return std::nullopt;
  }
  return copyPixels(factory.get(), frame.get(), reason);
}

const Bitmap& Pictures::drawnFrom(PictureName name, double scale) const {
  // The 2 × bitmap is chosen only when the scale calls for it and one was loaded; otherwise the 1
  // × bitmap.
  return drawsDoublePictures(scale) && !finer(name).pixels.empty() ? finer(name) : (*this)[name];
}

Bitmap resampled(const Bitmap& bitmap, int width, int height) {
  // At the same size the bitmap is returned as it is, with no WIC work.
  if (width == bitmap.width && height == bitmap.height) return bitmap;
  const auto bytes = pixelBytes(static_cast<std::uint64_t>(bitmap.width),
                                static_cast<std::uint64_t>(bitmap.height));
  // An impossible source or target size leaves the bitmap unscaled, so a caller can get back a
  // size other than the one asked for.
  if (!bytes || width <= 0 || height <= 0 || !pixelBytes(width, height)) return bitmap;
  std::string reason;
  Com<IWICImagingFactory> factory;
  Com<IWICBitmap> source;
  Com<IWICBitmapScaler> scaler;
  if (!imagingFactory(factory, reason)) return bitmap;
  HRESULT result = factory->CreateBitmapFromMemory(
      static_cast<UINT>(bitmap.width), static_cast<UINT>(bitmap.height),
      GUID_WICPixelFormat32bppPBGRA, bytes->row, bytes->total,
      reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(bitmap.pixels.data())), source.out());
  if (SUCCEEDED(result)) result = factory->CreateBitmapScaler(scaler.out());
  if (SUCCEEDED(result)) {
    // Fant interpolation averages the source pixels under each target pixel.
    result = scaler->Initialize(source.get(), static_cast<UINT>(width), static_cast<UINT>(height),
                                WICBitmapInterpolationModeFant);
  }
  // Any failure returns the original bitmap at its own size instead of an empty one.
  if (FAILED(result)) return bitmap;
  auto scaled = copyPixels(factory.get(), scaler.get(), reason);
  return scaled ? *scaled : bitmap;
}

}  // namespace nuukan
