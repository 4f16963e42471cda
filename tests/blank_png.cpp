// Writes a valid PNG of any size, all transparent black, without holding
// its pixels: a 20,000 × 20,000 picture is a file of 1.6 MB, as a picture
// that is far too large for the game arrives.
//
//   blank_png WIDTH HEIGHT FILE
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void putBig(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void writeChunk(std::FILE* file, const char* type, const std::string& data) {
  std::string chunk;
  putBig(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.append(type, 4).append(data);
  const auto* crcStart = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  putBig(chunk, static_cast<std::uint32_t>(crc32(0, crcStart, static_cast<uInt>(chunk.size() - 4))));
  std::fwrite(chunk.data(), 1, chunk.size(), file);
}

// Every row is a filter byte and 4 bytes a pixel of zeros, deflated row by row.
std::string blankPixels(std::uint32_t width, std::uint32_t height) {
  z_stream stream{};
  // Runs of one byte only: the quickest way through 1.6 GB of zeros.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE);
  const std::vector<Bytef> row(1 + static_cast<std::size_t>(width) * 4, 0);
  std::vector<Bytef> buffer(1 << 16);
  std::string out;
  for (std::uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    stream.next_in = const_cast<Bytef*>(row.data());
    stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
    do {
      stream.next_out = buffer.data();
      stream.avail_out = static_cast<uInt>(buffer.size());
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: blank_png WIDTH HEIGHT FILE\n");
    return 2;
  }
  const auto width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const auto height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  std::FILE* file = std::fopen(argv[3], "wb");
  if (file == nullptr || width == 0 || height == 0) return 2;
  std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, file);
  std::string header;
  putBig(header, width);
  putBig(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  writeChunk(file, "IHDR", header);
  writeChunk(file, "IDAT", blankPixels(width, height));
  writeChunk(file, "IEND", "");
  return std::fclose(file) == 0 ? 0 : 1;
}
