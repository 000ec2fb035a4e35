/*
 * Builds one toolkit::Window from a constant WindowLayout whose places are given in twips, then
 * checks what comes out. It covers each control's pixel rectangle and font, the stacking order,
 * focus policy and Tab order, and the palette colours. It also covers the white pixmap for a
 * missing picture, lookup by name through control() and bind(), the option buttons' grouping, and
 * how the window opens and closes. The BuiltWindow fixture builds a fresh, unopened window for
 * each test; only tests that need focus, activation or maximising call open().
 */
#include "toolkit/window.h"

#include "toolkit/line.h"
#include "toolkit/text_field.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace toolkit;

// Font sizes are pixel sizes: font22 gives the button a pixelSize of 22.
constexpr Font font18{"DejaVu Sans", 18};
constexpr Font font22{"DejaVu Sans", 22};

// Topmost first, input controls mixed in among the rest on purpose.
constexpr std::array rows{
    Control{.name = "Cover", .kind = Kind::Label, .id = 1, .place = {1320, 1320, 600, 240}, .tabIndex = 5,
            .background = rgb(255, 0, 0), .border = true},
    Control{.name = "Button", .kind = Kind::PushButton, .id = 2, .place = {120, 120, 1200, 360}, .tabIndex = 2,
            .text = "Go", .font = font22},
    Control{.name = "Line1", .kind = Kind::Line, .id = 3, .ends = {1200, 1200, 3600, 2400}, .lineWidth = 3},
    Control{.name = "Field", .kind = Kind::TextField, .id = 4, .place = {120, 600, 1200, 366}, .tabIndex = 0,
            .text = "  n"},
    Control{.name = "Fitted", .kind = Kind::Label, .id = 5, .place = {2400, 120, 100, 100}, .tabIndex = 4,
            .text = "Selezione", .foreground = systemColour(18), .size = Size::FittedToText},
    Control{.name = "Option1", .kind = Kind::OptionButton, .id = 6, .place = {120, 1200, 735, 360},
            .tabIndex = 3, .text = "1", .background = rgb(0, 128, 0), .foreground = rgb(0, 0, 255)},
    Control{.name = "Picture", .kind = Kind::Picture, .id = 7, .place = {1200, 1200, 2400, 1200},
            .picture = ":/no/such/picture.png"},
    Control{.name = "Option2", .kind = Kind::OptionButton, .id = 8, .place = {120, 1680, 735, 360},
            .tabIndex = 1, .text = "2", .background = systemColour(4)},
};

// At 12 twips per pixel, restored 60, 348, 4680, 3192 becomes 5, 29, 390, 266, which is the
// geometry both before and after opening.
const WindowLayout layout{
    .caption = "Test", .background = rgb(192, 192, 192), .font = font18,
    .restored = {60, 348, 4680, 3192}, .manualPlace = true, .controls = rows,
};

class BuiltWindow : public ::testing::Test {
protected:
    Window window{layout};
};

TEST_F(BuiltWindow, PlacesControlsAtTheirPixelRectangles) {
    struct Case { const char* name; QRect rect; };
    // Each place is divided by 12 twips per pixel with its edges rounded. Field's bottom, 600 +
    // 366 = 966 twips, is 80.5 px and rounds to 81, so its height is 81 - 50 = 31.
    for (const Case c : {Case{"Cover", {110, 110, 50, 20}}, {"Button", {10, 10, 100, 30}},
                         {"Field", {10, 50, 100, 31}}, {"Option1", {10, 100, 61, 30}},
                         {"Option2", {10, 140, 61, 30}}, {"Picture", {100, 100, 200, 100}}})
        EXPECT_EQ(window.control(c.name)->geometry(), c.rect) << c.name;
    // A line's widget is the box round its ends, half its width beyond them.
    EXPECT_EQ(window.control<Line>("Line1")->ends(), QLine(100, 100, 300, 200));
    // Ends 100..300 and 100..200 with lineWidth 3 give a box from 98 to 302 and from 98 to 202,
    // two pixels past each end.
    EXPECT_EQ(window.control("Line1")->geometry(), QRect(QPoint(98, 98), QPoint(302, 202)));
}

TEST_F(BuiltWindow, FittedLabelTakesItsTextsSizeInTheWindowsFont) {
    // Only the label's position comes from its place (2400, 120 becomes 200, 10); its 100 x 100
    // twips give way to the text's advance and the font's height.
    auto* label = window.control<QLabel>("Fitted");
    QFont expected("DejaVu Sans");
    expected.setPixelSize(18);
    expected.setBold(true);
    EXPECT_EQ(label->font(), expected);
    const QFontMetrics metrics(expected);
    EXPECT_EQ(label->geometry(), QRect(QPoint(200, 10), QSize(metrics.horizontalAdvance("Selezione"), metrics.height())));
}

TEST_F(BuiltWindow, FontsAreBoldAtExactPixelSizes) {
    const QFontInfo info(window.control("Button")->font());
    EXPECT_EQ(info.pixelSize(), 22);
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(info.family(), "DejaVu Sans");
}

TEST_F(BuiltWindow, InputControlsLieAboveTheRestEachGroupInTableOrder) {
    QStringList bottomToTop;
    for (QObject* child : window.children())
        if (child->isWidgetType()) bottomToTop << child->objectName();
    // Each group reads as the table reversed, so a row listed earlier lies above a later one:
    // Cover is the first row and the topmost of the non-input controls.
    EXPECT_EQ(bottomToTop, QStringList({"Picture", "Fitted", "Line1", "Cover", "Option2", "Option1", "Field", "Button"}));
}

TEST_F(BuiltWindow, LabelsPicturesAndLinesNeverTakeTheFocus) {
    for (const char* name : {"Cover", "Fitted", "Picture", "Line1"})
        EXPECT_EQ(window.control(name)->focusPolicy(), Qt::NoFocus) << name;
}

// Qt lets Tab stop once in a group of option buttons: at the first member the
// chain reaches, skipping the others.
TEST_F(BuiltWindow, TabMovesByRisingTabIndexAndWrapsAround) {
    window.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Opening put the focus on Field, which has the lowest tabIndex, 0.
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Four Tabs for the four focusable controls, so the last Tab wraps back to Field.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // With none selected, each entry into the options lands on the first met,
    // whichever option had the focus before.
    EXPECT_EQ(visited, QStringList({"Field", "Option2", "Button", "Option1", "Field"}));
}

TEST_F(BuiltWindow, ColoursComeFromRgbOrFromThePalettesRoles) {
    const QPalette app = QApplication::palette();
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(window.control("Cover")->palette().color(QPalette::Window), QColor(255, 0, 0));
    // A label without a background of its own takes the button face, not the window's grey.
    EXPECT_EQ(window.control("Fitted")->palette().color(QPalette::Window), app.color(QPalette::Button));
    // systemColour(18) comes out as the application's ButtonText.
    EXPECT_EQ(window.control("Fitted")->palette().color(QPalette::WindowText), app.color(QPalette::ButtonText));
    EXPECT_EQ(window.control("Option1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // systemColour(4) comes out as the application's Window colour.
    EXPECT_EQ(window.control("Option2")->palette().color(QPalette::Window), app.color(QPalette::Window));
    EXPECT_EQ(window.control("Field")->palette().color(QPalette::Base), app.color(QPalette::Base));
    EXPECT_EQ(window.control("Field")->palette().color(QPalette::Text), app.color(QPalette::Text));
    EXPECT_TRUE(window.control("Cover")->autoFillBackground());
}

TEST_F(BuiltWindow, OptionButtonsAreFilledWithTheirBackground) {
    const QImage shot = window.control("Option1")->grab().toImage();
    // The top-right pixel is read, away from the indicator and the text, where only the fill
    // shows.
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, 0), QColor(0, 128, 0));
}

TEST_F(BuiltWindow, MissingPictureShowsWhiteAtItsStoredSize) {
    const QPixmap pixmap = window.control<QLabel>("Picture")->pixmap();
    // With nothing at that path, the label still gets a pixmap of the place's size, 2400 x 1200
    // twips = 200 x 100 px, and 199, 99 is its last pixel.
    ASSERT_EQ(pixmap.size(), QSize(200, 100));
    const QImage image = pixmap.toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(199, 99), QColor(Qt::white));
}

TEST_F(BuiltWindow, LinesLetTheMouseThroughAndAreDrawnAboveLaterRows) {
    // (200, 150) lies on the line, over the picture.
    EXPECT_EQ(window.childAt(200, 150), window.control("Picture"));
    window.resize(400, 300);
    const QImage shot = window.grab().toImage();
    // On the line, the pixel has the palette's Text colour; 10 pixels lower, it is the picture's
    // white.
    EXPECT_EQ(shot.pixelColor(200, 150), QApplication::palette().color(QPalette::Text));
    EXPECT_EQ(shot.pixelColor(200, 160), QColor(Qt::white));
    // Cover, listed before the line, hides it.
    EXPECT_EQ(shot.pixelColor(130, 115), QColor(255, 0, 0));
}

TEST_F(BuiltWindow, TextFieldsStartWithTheirTextAndOptionsUnselected) {
    EXPECT_EQ(window.control<TextField>("Field")->text(), "  n");
    EXPECT_FALSE(window.control<QRadioButton>("Option1")->isChecked());
    EXPECT_FALSE(window.control<QPushButton>("Button")->autoDefault());
}

TEST_F(BuiltWindow, BindingGivesTheControlOfThatNameAsItsOwnTypeOrABase) {
    // bind returns a reference, and taking its address lets it be compared with control()'s
    // pointer.
    EXPECT_EQ(&window.bind<TextField>("Field"), window.control("Field"));
    EXPECT_EQ(&window.bind<QLineEdit>("Field"), window.control("Field"));
    EXPECT_EQ(&window.bind<QRadioButton>("Option2"), window.control("Option2"));
    EXPECT_EQ(&window.bind<QPushButton>("Button"), window.control("Button"));
    EXPECT_EQ(&window.bind<Line>("Line1"), window.control("Line1"));
}

TEST_F(BuiltWindow, BindingAMissingNameOrAnotherKindThrowsNamingTheControl) {
    struct Case { const char* name; std::function<void()> bind; };
    const Case cases[] = {
        {"Nowhere", [&] { window.bind<QLabel>("Nowhere"); }},
        {"Option", [&] { window.bind<QRadioButton>("Option"); }},  // a prefix of names is no name
        {"Field", [&] { window.bind<QLabel>("Field"); }},
        {"Cover", [&] { window.bind<TextField>("Cover"); }},
        {"Picture", [&] { window.bind<Line>("Picture"); }},
    };
    // Each case must throw a std::logic_error whose message holds the name in double quotes. No
    // throw is a failure, and any other exception type escapes the loop and ends the test.
    for (const Case& c : cases) {
        try {
            c.bind();
            ADD_FAILURE() << c.name << " was bound";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find('"' + std::string(c.name) + '"'), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(BuiltWindow, OptionButtonsFormOneGroup) {
    // Both options are clicked, and only the last stays checked, so the two exclude each other.
    QTest::mouseClick(window.control("Option1"), Qt::LeftButton);
    QTest::mouseClick(window.control("Option2"), Qt::LeftButton);
    EXPECT_FALSE(window.control<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(window.control<QRadioButton>("Option2")->isChecked());
}

TEST_F(BuiltWindow, OpensMaximisedAndRestoresToItsStoredClientArea) {
    EXPECT_EQ(window.geometry(), QRect(5, 29, 390, 266));
    EXPECT_EQ(window.windowTitle(), "Test");
    window.open();
    EXPECT_TRUE(window.isMaximized());
    // normalGeometry keeps the restored area, so leaving the maximised state returns to it.
    EXPECT_EQ(window.normalGeometry(), QRect(5, 29, 390, 266));
    EXPECT_EQ(window.focusWidget(), window.control("Field"));
}

TEST_F(BuiltWindow, ClosingTellsTheOwner) {
    window.open();
    // The spy is attached after open(), so it counts only the close below.
    QSignalSpy closed(&window, &Window::closed);
    window.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
