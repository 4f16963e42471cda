#include "frontends/windows/text_masks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "frontends/windows/wide_text.h"
#include "shell/font_looks.h"

namespace nuukan {

namespace {

// Antialiasing and glyphs that overhang their advance can colour a pixel or
// two beyond the measured box; large sizes overhang more.
int inkMargin(int pixelSize) { return 3 + pixelSize / 10; }

// Scores and high scores keep making new texts over a long run; past this
// many the masks start again rather than grow without end.
constexpr std::size_t mostMasks = 4096;

// GDI picks a face by charset as well as by name: asked for a Japanese face
// with the default charset it may fall back to a Latin face and draw kana as
// boxes, while the Japanese charset replaces a face that has no Japanese.
// Each is tried, and only a face that really is the one asked for is kept.
HFONT createFace(HDC dc, const std::wstring& name, int pixelSize, int weight) {
  for (const BYTE charset : {BYTE{SHIFTJIS_CHARSET}, BYTE{DEFAULT_CHARSET}}) {
    LOGFONTW look{};
    look.lfHeight = -pixelSize;
    look.lfWeight = weight;
    look.lfCharSet = charset;
    look.lfOutPrecision = OUT_TT_PRECIS;
    look.lfQuality = ANTIALIASED_QUALITY;
    wcsncpy(look.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&look);
    if (font == nullptr) continue;
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    SelectObject(dc, previous);
    if (_wcsicmp(chosen, name.c_str()) == 0) return font;
    DeleteObject(font);
  }
  return nullptr;
}

bool hasGlyph(HDC dc, HFONT font, wchar_t character) {
  const HGDIOBJ previous = SelectObject(dc, font);
  WORD glyph = 0xFFFF;
  const DWORD found = GetGlyphIndicesW(dc, &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, previous);
  return found == 1 && glyph != 0xFFFF;
}

std::vector<std::wstring> splitLines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (const wchar_t character : text) {
    if (character == L'\n') {
      lines.emplace_back();
    } else {
      lines.back() += character;
    }
  }
  return lines;
}

// A stretch of one line drawn in one face.
struct Run {
  std::size_t face;
  std::wstring characters;
  int advance = 0;
};

struct LaidLine {
  std::vector<Run> runs;
  int advance = 0;
};

LaidLine layLine(HDC dc, FaceSet& faces, const std::wstring& line) {
  LaidLine laid;
  for (const wchar_t character : line) {
    const std::size_t face = faces.faceFor(dc, character);
    if (laid.runs.empty() || laid.runs.back().face != face) laid.runs.push_back({face, {}});
    laid.runs.back().characters += character;
  }
  for (Run& run : laid.runs) {
    const HGDIOBJ previous = SelectObject(dc, faces.font(run.face));
    SIZE size{};
    GetTextExtentPoint32W(dc, run.characters.c_str(), static_cast<int>(run.characters.size()),
                          &size);
    SelectObject(dc, previous);
    run.advance = size.cx;
    laid.advance += size.cx;
  }
  return laid;
}

int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// The family itself, as on a Japanese Windows; its nearest Windows faces;
// the faces Linux uses, which wine has through fontconfig; and Japanese
// faces for any character still missing.
std::vector<std::string_view> facesToTry(const std::string& family) {
  const FamilyLook& look = lookOf(family);
  std::vector<std::string_view> faces{family};
  for (const auto* list : {&look.windowsFaces, &look.standIns, &lastResortWindowsFaces()}) {
    faces.insert(faces.end(), list->begin(), list->end());
  }
  return faces;
}

}  // namespace

FaceSet::FaceSet(HDC dc, const std::string& family, int pixelSize) {
  const int weight = static_cast<int>(lookOf(family).weight);
  for (const std::string_view name : facesToTry(family)) {
    const std::wstring wide = widen(name);
    if (std::find(names_.begin(), names_.end(), wide) != names_.end()) continue;
    if (HFONT font = createFace(dc, wide, pixelSize, weight)) {
      fonts_.push_back(font);
      names_.push_back(wide);
    }
  }
  if (fonts_.empty()) {
    // Nothing on the list is installed: let GDI choose, as it would anyway.
    LOGFONTW look{};
    look.lfHeight = -pixelSize;
    look.lfWeight = weight;
    look.lfCharSet = SHIFTJIS_CHARSET;
    look.lfQuality = ANTIALIASED_QUALITY;
    fonts_.push_back(CreateFontIndirectW(&look));
    names_.emplace_back();
  }
  const HGDIOBJ previous = SelectObject(dc, fonts_.front());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ascent_ = metrics.tmAscent;
  lineHeight_ = metrics.tmAscent + metrics.tmDescent;
}

FaceSet::~FaceSet() {
  for (HFONT font : fonts_) DeleteObject(font);
}

std::size_t FaceSet::faceFor(HDC dc, wchar_t character) {
  const auto known = faceOf_.find(character);
  if (known != faceOf_.end()) return known->second;
  std::size_t face = 0;
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (hasGlyph(dc, fonts_[i], character)) {
      face = i;
      break;
    }
  }
  faceOf_.emplace(character, face);
  return face;
}

bool FaceSet::draws(HDC dc, wchar_t character) {
  return hasGlyph(dc, fonts_[faceFor(dc, character)], character);
}

TextMasks::TextMasks() : dc_(CreateCompatibleDC(nullptr)) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(255, 255, 255));
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

TextMasks::~TextMasks() {
  faces_.clear();
  DeleteDC(dc_);
}

void TextMasks::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  masks_.clear();
  faces_.clear();
  maskCount_ = 0;
}

FaceSet& TextMasks::faces(const std::string& family, int points) {
  const std::pair key{family, points};
  auto found = faces_.find(key);
  if (found == faces_.end()) {
    found = faces_.emplace(key, std::make_unique<FaceSet>(dc_, family, pixelSize(points, scale_)))
                .first;
  }
  return *found->second;
}

const TextMask& TextMasks::mask(const Text& text) {
  auto& ofFamily = masks_[{text.family, text.size}];
  const auto found = ofFamily.find(text.string);
  if (found != ofFamily.end()) return found->second;
  if (maskCount_ >= mostMasks) {
    masks_.clear();
    maskCount_ = 0;
    return mask(text);
  }
  ++maskCount_;
  return ofFamily.emplace(text.string, render(text)).first->second;
}

// A block of lines centred on its point, each line aligned left within it.
TextMask TextMasks::render(const Text& text) {
  FaceSet& faces = this->faces(text.family, text.size);
  std::vector<LaidLine> lines;
  int width = 0;
  for (const std::wstring& line : splitLines(widen(text.string))) {
    lines.push_back(layLine(dc_, faces, line));
    width = std::max(width, lines.back().advance);
  }
  const int lineHeight = faces.lineHeight();
  const int blockHeight = lineHeight * static_cast<int>(lines.size());
  const int margin = inkMargin(lineHeight);

  TextMask mask;
  mask.width = width + 2 * margin;
  mask.height = blockHeight + 2 * margin;
  mask.offsetX = roundHalfUp(-width / 2.0) - margin;
  mask.offsetY = roundHalfUp(-blockHeight / 2.0) - margin;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = mask.width;
  info.bmiHeader.biHeight = -mask.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return mask;
  std::memset(bits, 0, static_cast<std::size_t>(mask.width) * mask.height * 4);
  const HGDIOBJ previousBitmap = SelectObject(dc_, bitmap);
  const HGDIOBJ previousFont = GetCurrentObject(dc_, OBJ_FONT);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int x = margin;
    const int baseline = margin + static_cast<int>(i) * lineHeight + faces.ascent();
    for (const Run& run : lines[i].runs) {
      SelectObject(dc_, faces.font(run.face));
      ExtTextOutW(dc_, x, baseline, 0, nullptr, run.characters.c_str(),
                  static_cast<UINT>(run.characters.size()), nullptr);
      x += run.advance;
    }
  }
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
  for (std::size_t i = 0; i < mask.coverage.size(); ++i) {
    const std::uint32_t pixel = pixels[i];
    // Grey antialiasing gives equal channels; the largest is safe either way.
    mask.coverage[i] = static_cast<std::uint8_t>(
        std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}));
  }
  SelectObject(dc_, previousFont);
  SelectObject(dc_, previousBitmap);
  DeleteObject(bitmap);
  return mask;
}

}  // namespace nuukan
