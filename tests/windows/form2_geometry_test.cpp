// Where the controls of both windows stand, how they stack, and what they
// leave visible of the formula picture.

#include "form_helpers.h"
#include "pictures/pictures.h"
#include "toolkit/line.h"
#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using namespace testing_windows;

// Checks where the controls of Form1 and Form2 sit, which controls stack over which, and which
// parts of the formula picture stay visible. The checks use widget geometry, child order and
// grabbed screenshots. Place pairs an object name with an expected rectangle. expectPlaces
// compares fixed rectangles whole; for labels sized to their text, it keeps only the top-left
// corner and takes the size from font metrics. bottomToTop gives the stacking order, and isInk
// counts a pixel as dark below grey level 128. Tests that compare against the built-in formula
// picture skip when it cannot be loaded.
struct Place { const char* name; QRect rect; };

// Whole-pixel rectangles at 12 twips per pixel, edges rounded.
const Place form2Fixed[] = {
    {"Option1", {50, 130, 61, 30}},  {"Option2", {50, 170, 61, 30}},  {"Option3", {50, 230, 61, 30}},
    {"Option4", {50, 320, 61, 30}},  {"Option5", {50, 370, 61, 30}},  {"Option6", {50, 430, 61, 30}},
    {"Option7", {50, 520, 61, 30}},  {"Option8", {50, 570, 61, 30}},  {"Text5", {720, 360, 71, 41}},
    {"Text4", {800, 310, 51, 40}},   {"Text3", {720, 310, 71, 41}},   {"Text2", {720, 140, 71, 41}},
    {"Text1", {720, 210, 71, 41}},   {"Command1", {960, 390, 171, 41}}, {"Label6", {140, 600, 281, 51}},
    {"Label9", {450, 460, 91, 21}},  {"Label8", {130, 740, 361, 81}}, {"Image1", {130, 100, 468, 600}},
    {"Label7", {800, 360, 51, 40}},  {"Image2", {760, 430, 177, 180}}, {"Label5", {950, 500, 181, 35}},
};
// Labels fitted to their text keep only their top-left corner.
const Place form2Fitted[] = {
    {"Label10", {10, 100, 0, 0}}, {"Label2", {950, 460, 0, 0}}, {"Label4", {800, 210, 0, 0}},
    {"Label3", {800, 150, 0, 0}}, {"Label1", {10, 20, 0, 0}},
};
// Form1's Image1 has the same 468 by 600 size as Form2's, which the pixel-for-pixel comparison of
// the two pictures relies on.
const Place form1Fixed[] = {
    {"Command1", {610, 460, 271, 61}}, {"Label4", {30, 710, 291, 31}}, {"Image1", {20, 210, 468, 600}},
};
// Label1's top at -10 places it partly above the window's client area.
const Place form1Fitted[] = {
    {"Label5", {1090, 90, 0, 0}}, {"Label3", {1090, 670, 0, 0}}, {"Label2", {20, 160, 0, 0}},
    {"Label1", {0, -10, 0, 0}},
};

// A fitted label must be exactly as wide as the horizontal advance of its text and one font line
// tall. For example, a 40-pixel advance with an 18-pixel line height gives a 40 by 18 rectangle at
// the listed corner.
void expectPlaces(toolkit::Window* window, std::span<const Place> fixed, std::span<const Place> fitted) {
    for (const Place& p : fixed) EXPECT_EQ(window->control(p.name)->geometry(), p.rect) << p.name;
    for (const Place& p : fitted) {
        auto* label = window->control<QLabel>(p.name);
        const QFontMetrics metrics(label->font());
        EXPECT_EQ(label->geometry(), QRect(p.rect.topLeft(), QSize(metrics.horizontalAdvance(label->text()),
                                                                  metrics.height()))) << p.name;
    }
}

// children() keeps child widgets in stacking order, lowest first, so a higher index means the
// widget is drawn over the earlier ones.
QStringList bottomToTop(toolkit::Window* window) {
    QStringList names;
    for (QObject* child : window->children())
        if (child->isWidgetType()) names << child->objectName();
    return names;
}

// qGray weights red, green and blue; a value below 128 counts as ink, so the white picture
// background never does.
bool isInk(QColor colour) { return qGray(colour.rgb()) < 128; }

// Gives a null image when the picture cannot be loaded, which the tests below treat as a reason to
// skip.
const QImage formulaPicture() { return QPixmap(pictures::formula).toImage(); }

// Shows both windows, Form2 first, and waits until each is exposed, so that geometry and grab()
// reflect what is on screen.
class Windows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { windows::registerFontSubstitutes(); }
    void SetUp() override {
        form2.show();
        calc = form2.window();
        form1.show();
        start = form1.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calc));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(start));
    }

    windows::Form2 form2;
    std::unique_ptr<windows::Form2> none;
    // none must be declared before form1, since members are initialised in declaration order and
    // form1 is built from it.
    windows::Form1 form1{none};
    toolkit::Window* calc = nullptr;
    toolkit::Window* start = nullptr;
};

TEST_F(Windows, Form2ControlsStandAtTheirPixelRectangles) {
    expectPlaces(calc, form2Fixed, form2Fitted);
    struct Ends { const char* name; QLine line; };
    // Lines are checked by their end points, because a bounding rectangle cannot tell which
    // diagonal a line takes.
    for (const Ends e : {Ends{"Line1", {560, 360, 710, 340}}, {"Line2", {570, 360, 720, 390}},
                         {"Line3", {520, 250, 720, 330}}})
        EXPECT_EQ(calc->control<toolkit::Line>(e.name)->ends(), e.line) << e.name;
}

TEST_F(Windows, Form1ControlsStandAtTheirPixelRectangles) {
    expectPlaces(start, form1Fixed, form1Fitted);
}

TEST_F(Windows, InputControlsStackAboveTheRestAndCoversAboveThePicture) {
    const QStringList order = bottomToTop(calc);
    // Command1 is the lowest input control. Every input must stand above it, and every label,
    // image and line must stand below it.
    const qsizetype lowestInput = order.indexOf("Command1");
    for (const char* name : {"Option1", "Option8", "Text1", "Text5"}) EXPECT_GT(order.indexOf(name), lowestInput);
    for (const char* name : {"Label1", "Label6", "Label9", "Image1", "Line1", "Line2", "Line3"})
        EXPECT_LT(order.indexOf(name), lowestInput) << name;
    // The covering labels and the lines must lie above Image1, or the picture would be drawn over
    // them.
    for (const char* name : {"Label6", "Label9", "Line1", "Line2", "Line3"})
        EXPECT_GT(order.indexOf(name), order.indexOf("Image1")) << name;
    const QStringList startOrder = bottomToTop(start);
    EXPECT_GT(startOrder.indexOf("Label5"), startOrder.indexOf("Label1"));
    EXPECT_GT(startOrder.indexOf("Label4"), startOrder.indexOf("Image1"));
}

TEST_F(Windows, EachOptionButtonStandsLevelWithItsPictureRow) {
    struct Row { int first, last; };  // ink rows of picture rows 1 to 8
    // first and last are pixel rows of the picture, counted from its top.
    const Row rows[] = {{32, 57}, {71, 96}, {125, 151}, {215, 241}, {265, 290}, {330, 354}, {414, 441}, {465, 493}};
    const int pictureTop = calc->control("Image1")->y();
    for (int k = 1; k <= 8; ++k) {
        // Moves the button's box into picture coordinates so it can be compared with the ink rows
        // directly.
        const QRect box = option(calc, k)->geometry().translated(0, -pictureTop);
        const Row row = rows[k - 1];
        // Middles doubled to stay whole.
        const int below = (2 * box.top() + box.height()) - (row.first + row.last + 1);
        EXPECT_GE(below, 0) << "option " << k;
        // The button's middle may sit up to 7 pixels below the row's middle but never above it,
        // and its box must overlap the row's ink.
        EXPECT_LE(below, 14) << "option " << k;
        EXPECT_TRUE(box.top() <= row.last && box.bottom() >= row.first) << "option " << k;
    }
    // Row 9 begins under Label6, where Option8's box ends.
    EXPECT_EQ(calc->control("Label6")->y(), option(calc, 8)->geometry().bottom() + 1);
}

TEST_F(Windows, EqualsSignOfTheIntegralPictureIsLevelWithTheResultField) {
    // Rows 83 to 89 of Image2 must fall within Label5's height. Label5's left edge is 19 columns
    // past Image2's column 171, which leaves columns 172 to 189 between them.
    const QRect image2 = calc->control("Image2")->geometry();
    const QRect label5 = calc->control("Label5")->geometry();
    EXPECT_GE(image2.top() + 83, label5.top());
    EXPECT_LE(image2.top() + 89, label5.bottom());
    EXPECT_EQ(label5.left() - (image2.left() + 171), 19);  // 18 pixels between them
}

TEST_F(Windows, RowNineIsHiddenOnForm2) {
    // Every picture pixel in rows 500 to 550, columns 10 to 290, must show Label6's background
    // colour, so nothing of row 9 comes through.
    const QImage shot = calc->grab().toImage();
    const QPoint picture = calc->control("Image1")->pos();
    const QColor cover = calc->control("Label6")->palette().color(QPalette::Window);
    for (int y = 500; y <= 550; ++y)
        for (int x = 10; x <= 290; ++x)
            ASSERT_EQ(shot.pixelColor(picture + QPoint(x, y)), cover) << "picture pixel " << x << ", " << y;
}

TEST_F(Windows, OnlyTheLowestFourPixelRowsOfRowNineShowOnForm1) {
    const QImage shot = start->grab().toImage();
    const QImage original = formulaPicture();
    const QPoint picture = start->control("Image1")->pos();
    // Label4 must cover picture rows 500 to 530; only rows 531 to 534 must then match the picture
    // pixel for pixel and hold some ink.
    const QColor cover = start->control("Label4")->palette().color(QPalette::Window);
    for (int y = 500; y <= 530; ++y)
        for (int x = 10; x <= 300; ++x)
            ASSERT_EQ(shot.pixelColor(picture + QPoint(x, y)), cover) << "picture pixel " << x << ", " << y;
    // The cover check needs no picture, so it runs before the skip.
    if (original.isNull()) GTEST_SKIP() << "the formula picture is not built in";
    int ink = 0;
    for (int y = 531; y <= 534; ++y)
        for (int x = 0; x < original.width(); ++x) {
            ASSERT_EQ(shot.pixelColor(picture + QPoint(x, y)), original.pixelColor(x, y)) << x << ", " << y;
            ink += isInk(original.pixelColor(x, y));
        }
    EXPECT_GT(ink, 0) << "row 9's lowest pixel rows hold ink";
}

TEST_F(Windows, BothWindowsShowTheSameFormulaPicturePixelForPixel) {
    // The two pixmaps are compared as images, so both labels must hold identical pixels, not
    // merely the same size.
    const QImage a = calc->control<QLabel>("Image1")->pixmap().toImage();
    const QImage b = start->control<QLabel>("Image1")->pixmap().toImage();
    EXPECT_EQ(a.size(), QSize(468, 600));
    EXPECT_EQ(a, b);
    EXPECT_EQ(calc->control<QLabel>("Image2")->pixmap().size(), QSize(177, 180));
}

TEST_F(Windows, Label9AndTheLinesCoverNoInkOfTheFormulaPicture) {
    const QImage original = formulaPicture();
    if (original.isNull()) GTEST_SKIP() << "the formula picture is not built in";
    const QPoint picture = calc->control("Image1")->pos();
    // Label9's rectangle in picture coordinates; every picture pixel under it must be light.
    const QRect onPicture = calc->control("Label9")->geometry().translated(-picture);
    for (int y = onPicture.top(); y <= onPicture.bottom(); ++y)
        for (int x = onPicture.left(); x <= onPicture.right(); ++x)
            ASSERT_FALSE(isInk(original.pixelColor(x, y))) << "Label9 on picture pixel " << x << ", " << y;
    for (const char* name : {"Line1", "Line2", "Line3"}) {
        const QLine line = calc->control<toolkit::Line>(name)->ends().translated(-picture);
        // Steps along the longer axis so that no column or row of the line is skipped. For
        // example, Line1 has dx 150 and dy -20, so it is checked at 151 points.
        const int steps = std::max(std::abs(line.dx()), std::abs(line.dy()));
        for (int i = 0; i <= steps; ++i)
            for (int dy = -2; dy <= 2; ++dy) {
                const QPoint p(line.x1() + line.dx() * i / steps, line.y1() + line.dy() * i / steps + dy);
                // Points outside the picture's own rectangle are skipped, so pixelColor is only
                // read inside the image.
                if (original.rect().contains(p)) {
                    ASSERT_FALSE(isInk(original.pixelColor(p))) << name << " on picture pixel " << p.x() << ", " << p.y();
                }
            }
    }
}

TEST_F(Windows, LnIsDrawnOverTheTitle) {
    const QImage shot = start->grab().toImage();
    // Label5 on Form1 must show more than 20 dark pixels and overlap Label1, so its text is drawn
    // over the title.
    const QRect ln = start->control("Label5")->geometry();
    int dark = 0;
    for (int y = ln.top(); y <= ln.bottom(); ++y)
        for (int x = ln.left(); x <= ln.right(); ++x) dark += isInk(shot.pixelColor(x, y));
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(start->control("Label1")->geometry().intersects(ln));
}

TEST_F(Windows, LabelNineAndTheLinesAreDrawnOverThePicture) {
    // grab() renders the window with its children in their stacking order, so the dark pixels
    // inside Label9's rectangle come from what is drawn on top.
    const QImage shot = calc->grab().toImage();
    // Label9's text is dark on white, over the white picture.
    const QRect label9 = calc->control("Label9")->geometry();
    int dark = 0;
    for (int y = label9.top(); y <= label9.bottom(); ++y)
        for (int x = label9.left(); x <= label9.right(); ++x) dark += isInk(shot.pixelColor(x, y));
    EXPECT_GT(dark, 10);
    // Line3's middle lies on the picture.
    EXPECT_TRUE(isInk(shot.pixelColor(560, 266)));
}

}  // namespace
