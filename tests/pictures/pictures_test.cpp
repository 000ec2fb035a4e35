// The two committed pictures: their format, and the ink extents that the
// windows' option buttons, cover labels, lines and result field rely on.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/pictures.h"

namespace {

// Each path is joined to PICTURES_DIR at compile time by string-literal concatenation.
const QString formulaFile = QStringLiteral(PICTURES_DIR "/formula.png");
const QString integralFile = QStringLiteral(PICTURES_DIR "/integral.png");

// Inclusive pixel extents.
struct Box {
    // Columns c0 to c1 and rows r0 to r1 are all included, so a single pixel is {c, c, r, r} and a
    // width is c1 - c0 + 1.
    int c0, c1, r0, r1;
};

// One named part of a picture. The tests expect its ink edges within 1 pixel of `ink`; `name`
// appears in failure messages and, for the formula, its prefix picks the hard or soft edge check.
struct Element {
    const char* name;
    Box ink;
    // Where to look for the element's ink; by default its box widened by 3.
    std::optional<Box> region = std::nullopt;
};

// Ink extents of the formula picture.
const std::vector<Element> formulaElements = {
    {"heading funzione", {17, 69, 9, 18}},
    {"heading integrale indefinito", {99, 220, 10, 22}},
    {"row 1 function", {19, 66, 38, 51}},
    {"row 1 integral", {109, 169, 32, 57}},
    {"row 2 function", {16, 58, 77, 90}},
    {"row 2 integral", {100, 209, 71, 96}},
    {"row 3 function", {15, 75, 131, 146}},
    {"row 3 integral", {103, 276, 125, 151}},
    {"row 3 side condition", {273, 383, 160, 171}},
    {"row 4 function", {9, 106, 219, 238}},
    {"row 4 integral", {139, 421, 215, 241}},
    {"row 4 side condition", {375, 419, 250, 262}},
    {"row 5 function", {10, 86, 273, 287}},
    {"row 5 integral", {138, 229, 265, 290}},
    {"row 6 function", {12, 120, 336, 350}},
    {"row 6 integral", {157, 425, 330, 354}},
    {"heading integrale definito", {159, 268, 393, 405}},
    {"row 7 function", {12, 63, 414, 438}},
    {"row 7 integral", {160, 262, 415, 441}},
    {"row 8 function", {14, 62, 468, 493}},
    {"row 8 integral", {161, 268, 465, 491}},
    {"row 9 function", {14, 75, 520, 533}},
    {"row 9 integral", {157, 235, 508, 534}},
};

// Rows of each whole table row (function and integral column together).
const std::vector<Element> formulaRows = {
    {"headings", {0, 0, 9, 22}, Box{0, 290, 6, 25}},
    {"row 1", {0, 0, 32, 57}, Box{0, 290, 29, 60}},
    {"row 2", {0, 0, 71, 96}, Box{0, 290, 68, 99}},
    {"row 3", {0, 0, 125, 151}, Box{0, 290, 122, 154}},
    {"row 4", {0, 0, 215, 241}, Box{0, 426, 212, 244}},
    {"row 5", {0, 0, 265, 290}, Box{0, 290, 262, 293}},
    {"row 6", {0, 0, 330, 354}, Box{0, 426, 327, 357}},
    {"row 7", {0, 0, 414, 441}, Box{0, 290, 411, 444}},
    {"row 8", {0, 0, 465, 493}, Box{0, 290, 462, 496}},
    {"row 9", {0, 0, 508, 534}, Box{0, 290, 505, 537}},
};

// Ink extents of the integral-sign picture. The integrand begins right of
// the sign's top, so the sign is looked for no further right than its box.
const std::vector<Element> integralElements = {
    {"integral sign", {38, 75, 37, 140}, Box{35, 75, 34, 143}},
    {"upper limit", {84, 102, 22, 37}},
    {"lower limit", {32, 49, 151, 166}},
    {"integrand", {76, 134, 77, 97}},
    {"equals sign", {155, 171, 83, 89}},
};

// A file that is missing or unreadable records a non-fatal failure naming the path, and the null
// image is still returned.
QImage load(const QString& path) {
    QImage image(path);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    return image;
}

// Reading the red channel as the grey level is sound only because
// HasItsSizeAndOnlyNeutralGreysOnWhite requires red, green and blue to be equal in every pixel.
int grey(const QImage& image, int c, int r) { return qRed(image.pixel(c, r)); }

// Greys 0 to 127 count as ink and 128 to 255 as background, so an anti-aliased fringe lighter than
// half is not ink.
bool ink(const QImage& image, int c, int r) { return grey(image, c, r) < 128; }

// Grows the box by 3 pixels on each side, clamped to the image. For example, heading funzione {17,
// 69, 9, 18} is searched in {14, 72, 6, 21}, and a box starting at column 1 is searched from
// column 0, not -2.
Box widened(const Box& b, const QImage& image) {
    return {std::max(0, b.c0 - 3), std::min(image.width() - 1, b.c1 + 3), std::max(0, b.r0 - 3),
            std::min(image.height() - 1, b.r1 + 3)};
}

// Bounding box of the ink inside `region`, or nothing if it holds none.
std::optional<Box> inkBox(const QImage& image, const Box& region) {
    // Stays empty until the first ink pixel is met, and an empty region (c0 > c1 or r0 > r1)
    // leaves it empty. Rows are scanned top to bottom, so the first hit fixes r0 and later hits
    // only widen the box.
    std::optional<Box> found;
    for (int r = region.r0; r <= region.r1; ++r)
        for (int c = region.c0; c <= region.c1; ++c)
            if (ink(image, c, r)) {
                if (!found)
                    found = Box{c, c, r, r};
                found->c0 = std::min(found->c0, c);
                found->c1 = std::max(found->c1, c);
                found->r0 = std::min(found->r0, r);
                found->r1 = std::max(found->r1, r);
            }
    return found;
}

// For each element, takes the ink box inside its explicit region, or inside its widened box when
// it has none, and requires every checked edge to lie within 1 pixel. With columns false, only the
// top and bottom rows are compared, which formulaRows relies on because its ink columns are left
// at 0.
void expectExtents(const QImage& image, const std::vector<Element>& elements, bool columns) {
    for (const Element& e : elements) {
        const std::optional<Box> got = inkBox(image, e.region.value_or(widened(e.ink, image)));
        // The later checks dereference got, so an element with no ink stops the loop here.
        ASSERT_TRUE(got.has_value()) << e.name;
        if (columns) {
            EXPECT_NEAR(got->c0, e.ink.c0, 1) << e.name << ", left column";
            EXPECT_NEAR(got->c1, e.ink.c1, 1) << e.name << ", right column";
        }
        EXPECT_NEAR(got->r0, e.ink.r0, 1) << e.name << ", top row";
        EXPECT_NEAR(got->r1, e.ink.r1, 1) << e.name << ", bottom row";
    }
}

void expectNoInk(const QImage& image, const Box& region, const char* what) {
    const std::optional<Box> got = inkBox(image, region);
    // gtest streams the message only when the check fails, and got then holds a box, so the
    // reported pixel is the top-most ink pixel and the left-most one in its row.
    EXPECT_FALSE(got.has_value()) << what << ": ink at column " << got->c0 << ", row " << got->r0;
}

// Every ink pixel belongs to an element: nothing stray, no frame, no rules.
void expectAllInkInElements(const QImage& image, const std::vector<Element>& elements) {
    // The count only limits the report to the first five stray pixels. The failure itself comes
    // from ADD_FAILURE.
    int stray = 0;
    for (int r = 0; r < image.height(); ++r)
        for (int c = 0; c < image.width(); ++c) {
            if (!ink(image, c, r))
                continue;
            const bool inside = std::any_of(elements.begin(), elements.end(), [&](const Element& e) {
                // Allows the same one-pixel slack as the tolerance in expectExtents.
                return c >= e.ink.c0 - 1 && c <= e.ink.c1 + 1 && r >= e.ink.r0 - 1 && r <= e.ink.r1 + 1;
            });
            if (!inside && stray++ < 5)
                ADD_FAILURE() << "stray ink at column " << c << ", row " << r;
        }
}

// Pixels of an element drawn with hard edges are black or white only.
void expectHardEdges(const QImage& image, const Box& b, const char* what) {
    // Any grey strictly between 0 and 255 counts as soft, so a hard-edged element must be pure
    // black and pure white across its whole box.
    int soft = 0;
    for (int r = b.r0; r <= b.r1; ++r)
        for (int c = b.c0; c <= b.c1; ++c) {
            const int g = grey(image, c, r);
            soft += g != 0 && g != 255;
        }
    EXPECT_EQ(soft, 0) << what;
}

// The soft-edge test needs only one in-between grey, so any anti-aliasing inside the box passes.
int greyPixels(const QImage& image, const Box& b) {
    int n = 0;
    for (int r = b.r0; r <= b.r1; ++r)
        for (int c = b.c0; c <= b.c1; ++c) {
            const int g = grey(image, c, r);
            n += g > 0 && g < 255;
        }
    return n;
}

// Reads four bytes from `at` as an unsigned big-endian number, the byte order PNG uses. For
// example, 00 00 01 D4 gives 468. The cast to uint8_t stops a byte such as 0xD4 from
// sign-extending into the high bits.
std::uint32_t bigEndian(const QByteArray& bytes, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

// A file that cannot be opened records a non-fatal failure, and the caller goes on comparing
// whatever readAll returns.
QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// `file` is the committed file and `resource` the embedded copy, both opened as paths. width and
// height are the pixel size that the header and the decoded image must both show.
struct Picture {
    QString file;
    const char* resource;
    int width, height;
};

// gtest uses this to print a parameter in its messages, so failures name the file.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.file.toStdString(); }

class PictureFile : public testing::TestWithParam<Picture> {};

TEST_P(PictureFile, IsAn8BitRgbPngWithoutAlphaPaletteOrDensity) {
    const QByteArray png = readAll(GetParam().file);
    // The reads below reach byte 25, inside the 33 bytes that the signature and the IHDR chunk
    // fill.
    ASSERT_GT(png.size(), 33);
    ASSERT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Bytes 8 to 11 hold the first chunk's length and bytes 12 to 15 its type. The IHDR data then
    // gives the width at 16, the height at 20, the bit depth at 24 and the colour type at 25.
    ASSERT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(bigEndian(png, 16), static_cast<std::uint32_t>(GetParam().width));
    EXPECT_EQ(bigEndian(png, 20), static_cast<std::uint32_t>(GetParam().height));
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 2) << "colour type: RGB without alpha";

    std::vector<std::string> chunks;
    // Each chunk is a 4-byte length, a 4-byte type, `length` bytes of data and a 4-byte CRC, hence
    // the step of 12 + length. For example, IHDR with length 13 moves at from 8 to 33. The loop
    // ends when fewer than 8 bytes remain.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = bigEndian(png, at);
        chunks.push_back(png.mid(at + 4, 4).toStdString());
        at += 12 + static_cast<qsizetype>(length);
    }
    ASSERT_FALSE(chunks.empty());
    // IEND must close the list, and pHYs, PLTE, tRNS and sBIT must appear nowhere in it.
    EXPECT_EQ(chunks.back(), "IEND");
    for (const char* forbidden : {"pHYs", "PLTE", "tRNS", "sBIT"})
        EXPECT_EQ(std::count(chunks.begin(), chunks.end(), forbidden), 0) << forbidden;
}

TEST_P(PictureFile, HasItsSizeAndOnlyNeutralGreysOnWhite) {
    const QImage image = load(GetParam().file);
    ASSERT_EQ(image.size(), QSize(GetParam().width, GetParam().height));
    EXPECT_FALSE(image.hasAlphaChannel());
    int coloured = 0;
    for (int r = 0; r < image.height(); ++r)
        for (int c = 0; c < image.width(); ++c) {
            const QRgb p = image.pixel(c, r);
            // Counts pixels whose channels differ. A count of zero is what lets grey() read the
            // red channel alone.
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    EXPECT_EQ(coloured, 0);
    // The top-left and bottom-right corners must be pure white.
    for (const auto& [c, r] : {std::pair{0, 0}, std::pair{image.width() - 1, image.height() - 1}})
        EXPECT_EQ(image.pixel(c, r), qRgb(255, 255, 255));
}

// The resource path, read through QFile, must give the committed file's bytes, and QImage must
// also be able to load it.
TEST_P(PictureFile, EmbeddedCopyEqualsTheFile) {
    const QString resource = GetParam().resource;
    const QByteArray embedded = readAll(resource);
    EXPECT_FALSE(embedded.isEmpty());
    EXPECT_EQ(embedded, readAll(GetParam().file));
    EXPECT_FALSE(QImage(resource).isNull());
}

INSTANTIATE_TEST_SUITE_P(Both, PictureFile,
                         testing::Values(Picture{formulaFile, pictures::formula, 468, 600},
                                         Picture{integralFile, pictures::integral, 177, 180}),
                         [](const auto& param) { return param.index == 0 ? "formula" : "integral"; });

TEST(FormulaPicture, ElementsStandAtTheirInkExtents) {
    const QImage image = load(formulaFile);
    expectExtents(image, formulaElements, true);
    // Whole table rows are checked by their rows only, inside regions that span the table's
    // columns.
    expectExtents(image, formulaRows, false);
}

TEST(FormulaPicture, MarginsAndGapsHoldNoInk) {
    const QImage image = load(formulaFile);
    // The top and bottom margins lie just outside the elements' extreme rows 9 and 534, and the
    // right margin starts beyond the widest ink at column 425.
    expectNoInk(image, {0, 467, 0, 8}, "rows 0-8");
    expectNoInk(image, {0, 467, 535, 599}, "rows 535-599");
    expectNoInk(image, {427, 467, 0, 599}, "columns 427-467");
    // The white band that Label9 covers, and the paths of the three lines.
    expectNoInk(image, {320, 411, 360, 381}, "under Label9");
    expectNoInk(image, {386, 467, 145, 185}, "right of row 3's side condition");
    expectNoInk(image, {423, 467, 245, 270}, "right of row 4's side condition");
    // With the gaps above, the whole picture must hold no ink beyond its elements.
    expectAllInkInElements(image, formulaElements);
}

TEST(FormulaPicture, HeadingsAndPlainFunctionsHaveHardEdgesMathematicsSoft) {
    const QImage image = load(formulaFile);
    for (const Element& e : formulaElements) {
        const std::string name = e.name;
        // Headings and the functions of rows 1 to 5 must be pure black and white. Of the rest,
        // only names containing integral or condition must show soft greys, so the functions of
        // rows 6 to 9 are checked by neither branch.
        const bool hard = name.starts_with("heading") || name == "row 1 function" || name == "row 2 function" ||
                          name == "row 3 function" || name == "row 4 function" || name == "row 5 function";
        if (hard) {
            expectHardEdges(image, e.ink, e.name);
        } else if (name.find("integral") != std::string::npos || name.find("condition") != std::string::npos) {
            EXPECT_GT(greyPixels(image, e.ink), 0) << e.name << " has no soft edges";
        }
    }
}

TEST(IntegralPicture, ElementsStandAtTheirInkExtents) {
    const QImage image = load(integralFile);
    expectExtents(image, integralElements, true);
    // The blanks run right of the equals sign, which ends at column 171, above the upper limit,
    // which starts at row 22, and below the lower limit, which ends at row 166.
    expectNoInk(image, {172, 176, 0, 179}, "columns 172-176");
    expectNoInk(image, {0, 176, 0, 21}, "rows 0-21");
    expectNoInk(image, {0, 176, 167, 179}, "rows 167-179");
    expectAllInkInElements(image, integralElements);
}

TEST(IntegralPicture, LimitsIntegrandAndEqualsSignKeepTheirShape) {
    const QImage image = load(integralFile);
    // z beside a taller 2 and 1 on one baseline.
    EXPECT_EQ(inkBox(image, {84, 92, 20, 40})->r0, 27) << "z of z2";
    EXPECT_EQ(inkBox(image, {32, 40, 149, 169})->r0, 156) << "z of z1";
    // One word space between f(z) and dz; dz stands on the baseline.
    expectNoInk(image, {107, 114, 70, 100}, "word space");
    // The ink from column 115 on must end at row 92, although the integrand's box reaches row 97.
    EXPECT_EQ(inkBox(image, {115, 134, 70, 100})->r1, 92) << "baseline";
    // Two bars of 17 x 2 pixels.
    for (int r = 83; r <= 89; ++r) {
        // Rows 83 to 84 and 88 to 89 are the bars and rows 85 to 87 the gap between them. Every
        // pixel in columns 155 to 171 must match exactly.
        const bool bar = r <= 84 || r >= 88;
        for (int c = 155; c <= 171; ++c)
            EXPECT_EQ(ink(image, c, r), bar) << "equals sign, column " << c << ", row " << r;
    }
}

TEST(IntegralPicture, SignIsHeavyAndStepped) {
    const QImage image = load(integralFile);
    // The ink extent of the single row r between columns c0 and c1.
    auto inkColumns = [&](int r, int c0, int c1) { return inkBox(image, {c0, c1, r, r}); };
    // From row 64 to row 119 the stem is exactly columns 51 to 66, 16 pixels wide.
    for (int r = 64; r <= 119; ++r) {
        const auto stem = inkColumns(r, 30, 74);
        ASSERT_TRUE(stem) << r;
        EXPECT_EQ(stem->c0, 51) << "row " << r;
        EXPECT_EQ(stem->c1, 66) << "row " << r;
    }
    // Rows 49 and 128 are narrower, at columns 55 to 62, giving the stepped ends.
    for (int r : {49, 128}) {
        const auto stem = inkColumns(r, 30, 66);
        EXPECT_EQ(stem->c0, 55) << "row " << r;
        EXPECT_EQ(stem->c1, 62) << "row " << r;
    }
    EXPECT_EQ(inkBox(image, {55, 75, 37, 45})->c0, 55) << "top";
    EXPECT_EQ(inkColumns(47, 64, 76)->c0, 67) << "top's tip";
    EXPECT_EQ(inkColumns(133, 30, 53)->c1, 50) << "foot's tip";
    EXPECT_EQ(inkColumns(138, 30, 66)->c1, 62) << "foot";
    // Near-black with a lighter fringe along its sides.
    EXPECT_EQ(grey(image, 58, 90), 4);
    const int left = grey(image, 50, 90), right = grey(image, 67, 90);
    EXPECT_GT(left, 128);
    EXPECT_LT(left, 255);
    EXPECT_GT(right, 128);
    EXPECT_LT(right, 255);
}

}  // namespace
