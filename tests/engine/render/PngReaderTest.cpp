// The PNG reader against files put together here byte by byte: each of the five row filters
// must give back the pixels, RGB gains opaque alpha, grey, palette and 16-bit images come out as
// RGBA, and broken files are refused with a reason rather than misread.
#include "engine/render/PngReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/DebugLog.h"

namespace {

using Bytes = std::vector<uint8_t>;

// PNG stores its integers most significant byte first, whatever the machine's own order: 5 becomes
// 0, 0, 0, 5.
void PutBe32(Bytes& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Ties go to left, then up, then upper left, and the decoder must break them the same way. With a
// = 10, b = 20, c = 15 the estimate p is 15, so the distances are 5, 5, 0 and c is chosen.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows of `pixels` (channels per pixel) each filtered with `filter`, as an encoder would.
Bytes Filtered(const Bytes& pixels, int width, int height, int channels, uint8_t filter) {
    const size_t stride = static_cast<size_t>(width) * channels;
    Bytes out;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its own filter byte, so a 5 x 4 RGBA picture gives 4 * (1 + 20) =
        // 84 bytes.
        out.push_back(filter);
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours outside the picture count as 0. The column is signed because the first
            // pixel's left neighbour has a negative one. Values come from the unfiltered pixels,
            // which is what a decoder has rebuilt by the time it needs them.
            auto at = [&](int row, long col) -> int {
                return row < 0 || col < 0 ? 0 : pixels[row * stride + static_cast<size_t>(col)];
            };
            const long col = static_cast<long>(i);
            int left = at(y, col - channels), up = at(y - 1, col), upLeft = at(y - 1, col - channels);
            int predicted = filter == 1 ? left : filter == 2 ? up : filter == 3 ? (left + up) / 2
                          : filter == 4 ? Paeth(left, up, upLeft) : 0;
            // The difference is kept modulo 256: 10 predicted as 250 is stored as 16, and the
            // decoder's 250 + 16 = 266 wraps back to 10.
            out.push_back(static_cast<uint8_t>(at(y, col) - predicted));
        }
    }
    return out;
}

// The defaults describe a 5 x 4 picture of 8-bit RGBA, so a test sets just the fields it varies.
struct Header {
    int width = 5, height = 4;
    uint8_t depth = 8, color = 6, interlace = 0;
};

// Rows must already carry their filter bytes. Nothing here compares them with the header, which
// lets the refusal test build files whose parts disagree.
Bytes Png(const Header& h, const Bytes& rows) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    PutBe32(ihdr, static_cast<uint32_t>(h.width));
    PutBe32(ihdr, static_cast<uint32_t>(h.height));
    ihdr.insert(ihdr.end(), {h.depth, h.color, 0, 0, h.interlace});
    PutChunk(out, "IHDR", ihdr);
    // compressBound gives the worst-case size, and compress then overwrites it with the real one,
    // to which the buffer is trimmed before it becomes the chunk's data.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(size);
    compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(size);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

// Pixels whose neighbours differ, so every filter's prediction matters (and wraps past 255).
Bytes Pattern(int width, int height, int channels) {
    Bytes p(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 37 + (i / 7) * 101);
    return p;
}

TEST(PngReaderTest, EveryRowFilterGivesThePixelsBack) {
    const Header h;
    const Bytes pixels = Pattern(h.width, h.height, 4);
    for (uint8_t filter = 0; filter <= 4; ++filter) {
        SCOPED_TRACE(int(filter));
        engine::PngReader::Image image;
        const char* error = "";
        ASSERT_TRUE(engine::PngReader::Decode(Png(h, Filtered(pixels, h.width, h.height, 4, filter)), image, error)) << error;
        EXPECT_EQ(image.width, h.width);
        EXPECT_EQ(image.height, h.height);
        EXPECT_EQ(image.rgba, pixels);
    }
}

TEST(PngReaderTest, RgbComesBackOpaque) {
    Header h;
    h.color = 2;
    const Bytes rgb = Pattern(h.width, h.height, 3);
    engine::PngReader::Image image;
    const char* error = "";
    // Filter 4 with three channels makes the left neighbour lie 3 bytes back, so a decoder that
    // unfiltered with the 4-byte step of its RGBA output would fail here.
    ASSERT_TRUE(engine::PngReader::Decode(Png(h, Filtered(rgb, h.width, h.height, 3, 4)), image, error)) << error;
    for (int i = 0; i < h.width * h.height; ++i) {
        ASSERT_EQ(image.rgba[i * 4 + 0], rgb[i * 3 + 0]);
        ASSERT_EQ(image.rgba[i * 4 + 2], rgb[i * 3 + 2]);
        ASSERT_EQ(image.rgba[i * 4 + 3], 255);
    }
}

TEST(PngReaderTest, GreyPaletteAndSixteenBitImagesDecodeToRgba) {
    Header grey, sixteenBit, palette;
    grey.color = 0;
    sixteenBit.depth = 16;
    sixteenBit.color = 2;
    palette.color = 3;
    const int n = grey.width * grey.height;
    Bytes greyRows = Filtered(Bytes(n, 77), grey.width, grey.height, 1, 0);
    // Three 16-bit samples make 6 bytes a pixel. Both bytes of a sample are 200, so it comes down
    // to 200 whether the reader keeps the high byte or rescales the value.
    Bytes wideRows = Filtered(Bytes(n * 6, 200), sixteenBit.width, sixteenBit.height, 6, 0);
    // Every pixel has index 1, the second palette entry, so the expected colour is 40, 50, 60 and
    // not the first entry.
    Bytes indexRows = Filtered(Bytes(n, 1), palette.width, palette.height, 1, 0);
    // A palette image: its colours come in a PLTE chunk before the data.
    Bytes palettePng = Png(palette, indexRows);
    Bytes plte;
    PutChunk(plte, "PLTE", {10, 20, 30, 40, 50, 60});
    // Offset 33 is just past IHDR: 8 bytes of signature, then 4 of length, 4 of type, 13 of data
    // and 4 of CRC.
    palettePng.insert(palettePng.begin() + 33, plte.begin(), plte.end());
    const struct {
        const char* what;
        Bytes bytes;
        uint8_t r, g, b;
    } cases[] = {
        {"grey", Png(grey, greyRows), 77, 77, 77},
        {"16-bit", Png(sixteenBit, wideRows), 200, 200, 200},
        {"palette", palettePng, 40, 50, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PngReader::Image image;
        const char* error = "";
        ASSERT_TRUE(engine::PngReader::Decode(c.bytes, image, error)) << error;
        ASSERT_EQ(image.rgba.size(), size_t(n) * 4);
        EXPECT_EQ(image.rgba[0], c.r);
        EXPECT_EQ(image.rgba[1], c.g);
        EXPECT_EQ(image.rgba[2], c.b);
        EXPECT_EQ(image.rgba[3], 255);
    }
}

TEST(PngReaderTest, RefusesWhatItCannotRead) {
    const Header good;
    const Bytes rows = Filtered(Pattern(good.width, good.height, 4), good.width, good.height, 4, 0);
    Bytes badFilter = rows;
    // Byte 0 is the first row's filter, and PNG defines 0 to 4.
    badFilter[0] = 5;
    Bytes truncated = Png(good, rows);
    // IEND takes 12 bytes, so cutting 20 also removes the IDAT chunk's CRC and the last 4 bytes of
    // its compressed data.
    truncated.resize(truncated.size() - 20);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"unknown filter", Png(good, badFilter)},
        {"short image data", Png(good, Bytes(rows.begin(), rows.end() - 3))},
        {"truncated", truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PngReader::Image image;
        // Starts as null so that the check below proves Decode set a reason.
        const char* error = nullptr;
        EXPECT_FALSE(engine::PngReader::Decode(c.bytes, image, error));
        EXPECT_NE(error, nullptr);
    }
}

TEST(PngReaderTest, AFileItCannotReadIsNamedInOneErrorLine) {
    // Lines captured earlier would otherwise count towards the single one expected.
    engine::DebugLog::ClearCaptured();
    engine::PngReader::Image image;
    EXPECT_FALSE(engine::PngReader::Read("/nonexistent/textures/taxi_9.png", image));
    EXPECT_EQ(engine::DebugLog::Count("taxi_9.png"), 1u);
}

TEST(PngReaderTest, TheGeneratedGameTexturesAllDecode) {
    const auto dir = std::filesystem::path(CITYCAB_ASSET_DIR) / "textures";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "run tools/make-textures.py";
    int decoded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".png") continue;
        engine::PngReader::Image image;
        EXPECT_TRUE(engine::PngReader::Read(entry.path(), image)) << entry.path();
        ++decoded;
    }
    // Without this, a folder holding no PNG would pass with nothing decoded.
    EXPECT_GT(decoded, 0);
}

}  // namespace
