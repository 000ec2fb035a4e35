/*
 * Builds a top-level widget from a WindowLayout. Each row becomes a widget made according to its
 * kind; the widget is then named, given its font and placed in pixels converted from twips, and
 * the widgets are restacked and chained into a tab order. Colours resolve against the application
 * palette taken before the window sets its own, with defaults for each kind. The sorted stops kept
 * in tabStops_ serve focusNextPrevChild and open. The first accepted close marks the window
 * closed, emits closed, deletes the handlers and disables the window.
 */
#include "toolkit/window.h"

#include "toolkit/colours.h"
#include "toolkit/line.h"
#include "toolkit/option_button.h"
#include "toolkit/push_button.h"
#include "toolkit/text_field.h"
#include "toolkit/twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// The pixel size is set as given and the font is always bold; in this file it is called only when
// a family is set.
QFont boldFont(const Font& font) {
    QFont qfont(QString::fromLatin1(font.family));
    qfont.setPixelSize(font.pixelSize);
    qfont.setBold(true);
    return qfont;
}

namespace {

constexpr Colour buttonFace = systemColour(15);
constexpr Colour buttonText = systemColour(18);

QRect placeOf(const Control& row) {
    return pixelRect(row.place.left, row.place.top, row.place.width, row.place.height);
}

// Changes only the two roles, on a copy of the widget's current palette; the other roles stay as
// inherited.
void setColours(QWidget* widget, QPalette::ColorRole backRole, QColor back, QPalette::ColorRole textRole,
                QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(backRole, back);
    palette.setColor(textRole, text);
    widget->setPalette(palette);
}

// Plain text, top-left with no indent, and a filled background, so the label's own Window colour
// shows over the window's.
QWidget* makeLabel(const Control& row, QWidget* window, const QPalette& app) {
    auto* label = new QLabel(QString::fromLatin1(row.text), window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setIndent(0);
    label->setAutoFillBackground(true);
    if (row.border) label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setColours(label, QPalette::Window, resolve(row.background, buttonFace, app), QPalette::WindowText,
               resolve(row.foreground, buttonText, app));
    return label;
}

QWidget* makeTextField(const Control& row, QWidget* window, const QPalette& app) {
    auto* field = new TextField(window);
    field->setText(QString::fromLatin1(row.text));
    // Cursor at the start, so a long initial text shows its beginning.
    field->setCursorPosition(0);
    setColours(field, QPalette::Base, resolve(row.background, systemColour(5), app), QPalette::Text,
               resolve(row.foreground, systemColour(8), app));
    return field;
}

QWidget* makeOptionButton(const Control& row, QWidget* window, const QPalette& app) {
    auto* button = new OptionButton(QString::fromLatin1(row.text), window);
    button->setBackgroundRole(QPalette::Window);  // a button's own role is the button face
    button->setAutoFillBackground(true);
    setColours(button, QPalette::Window, resolve(row.background, buttonFace, app), QPalette::WindowText,
               resolve(row.foreground, buttonText, app));
    return button;
}

QWidget* makePushButton(const Control& row, QWidget* window, const QPalette& app) {
    auto* button = new PushButton(QString::fromLatin1(row.text), window);
    setColours(button, QPalette::Button, resolve(row.background, buttonFace, app), QPalette::ButtonText,
               resolve(row.foreground, buttonText, app));
    return button;
}

QWidget* makePicture(const Control& row, QWidget* window, const QPalette&) {
    QPixmap pixmap(QString::fromLatin1(row.picture));
    if (pixmap.isNull()) {
        // Without the resource the window still stands, with a blank of the right size.
        pixmap = QPixmap(placeOf(row).size());
        pixmap.fill(Qt::white);
    }
    auto* picture = new QLabel(window);
    picture->setPixmap(pixmap);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setFocusPolicy(Qt::NoFocus);
    return picture;
}

QWidget* makeLine(const Control& row, QWidget* window, const QPalette& app) {
    // Each end is converted separately, and the Line places itself from them; the row's place is
    // not used.
    const QLine ends(pixels(row.ends.x1), pixels(row.ends.y1), pixels(row.ends.x2), pixels(row.ends.y2));
    return new Line(ends, row.lineWidth, resolve(row.foreground, systemColour(8), app), window);
}

QWidget* makeControl(const Control& row, QWidget* window, const QPalette& app) {
    switch (row.kind) {
    case Kind::Label: return makeLabel(row, window, app);
    case Kind::TextField: return makeTextField(row, window, app);
    case Kind::OptionButton: return makeOptionButton(row, window, app);
    case Kind::PushButton: return makePushButton(row, window, app);
    case Kind::Picture: return makePicture(row, window, app);
    case Kind::Line: return makeLine(row, window, app);
    }
    return nullptr;
}

// Text fields and both kinds of button are the only focusable controls in the tab order, and they
// are stacked above the rest.
bool takesInput(Kind kind) {
    return kind == Kind::TextField || kind == Kind::OptionButton || kind == Kind::PushButton;
}

void placeControl(const Control& row, QWidget* widget) {
    if (row.kind == Kind::Line) return;  // placed by its ends
    QRect place = placeOf(row);
    // FittedToText keeps the row's top-left corner but takes its size from the text in the
    // widget's font plus its contents margins; the row's width and height are ignored.
    if (row.size == Size::FittedToText) {
        const QFontMetrics metrics(widget->font());
        const QMargins margins = widget->contentsMargins();
        place.setSize(QSize(metrics.horizontalAdvance(QString::fromLatin1(row.text)), metrics.height())
                      .grownBy(margins));
    }
    widget->setGeometry(place);
}

}  // namespace

Window::Window(const WindowLayout& layout) {
    setWindowTitle(QString::fromLatin1(layout.caption));
    setAutoFillBackground(true);
    // System colours stand for the application's palette, before this window's own.
    const QPalette system = palette();
    QPalette palette = system;
    palette.setColor(QPalette::Window, resolve(layout.background, buttonFace, system));
    setPalette(palette);
    if (layout.font.family) setFont(boldFont(layout.font));

    const QRect restored = pixelRect(layout.restored.left, layout.restored.top, layout.restored.width,
                                     layout.restored.height);
    if (layout.manualPlace)
        setGeometry(restored);
    else
        resize(restored.size());

    std::vector<std::pair<const Control*, QWidget*>> built;
    for (const Control& row : layout.controls) {
        // Each widget is a child of this window, so Qt deletes it with the window.
        QWidget* widget = makeControl(row, this, system);
        widget->setObjectName(QString::fromLatin1(row.name));
        // A row's font overrides the window font for that control only.
        if (row.font.family) widget->setFont(boldFont(row.font));
        if (!takesInput(row.kind)) widget->setFocusPolicy(Qt::NoFocus);
        placeControl(row, widget);
        built.emplace_back(&row, widget);
    }

    // Stacking: controls that take input above all others; within each group
    // an earlier row above a later one. raise() puts a widget on top, so the
    // bottom one goes first.
    for (bool input : {false, true})
        for (auto it = built.rbegin(); it != built.rend(); ++it)
            if (takesInput(it->first->kind) == input) it->second->raise();

    // Example: rows with tab indexes 2, 0 and 5 give the chain 0, 2, 5. Rows without a tab index,
    // and controls that take no input, stay out of the chain and out of tabStops_. The sort is not
    // stable, so equal indexes end up in no set order.
    std::vector<std::pair<int, QWidget*>> tabStops;
    for (const auto& [row, widget] : built)
        if (takesInput(row->kind) && row->tabIndex != noTabIndex) tabStops.emplace_back(row->tabIndex, widget);
    std::ranges::sort(tabStops, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < tabStops.size(); ++i) setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    for (const auto& stop : tabStops) tabStops_.push_back(stop.second);
}

namespace {

QRadioButton* asOption(QWidget* widget) { return qobject_cast<QRadioButton*>(widget); }

}  // namespace

// The option buttons are one stop: Tab enters the group at the selected one,
// or with none selected at the first met in the direction of travel, and
// leaves it at the next stop outside it.
bool Window::focusNextPrevChild(bool next) {
    // When no widget has focus, or the focus widget is not a tab stop, Tab is left to Qt's default
    // handling.
    const auto at = std::ranges::find(tabStops_, focusWidget());
    if (at == tabStops_.end()) return QWidget::focusNextPrevChild(next);
    const std::size_t count = tabStops_.size();
    const std::size_t from = static_cast<std::size_t>(at - tabStops_.begin());
    const bool inGroup = asOption(*at) != nullptr;
    // Goes at most count minus one steps round the ring, wrapping with modulo; going back adds
    // count minus step to stay unsigned. Example: with 4 stops, stepping back once from index 0
    // gives (0+3)%4, index 3.
    for (std::size_t step = 1; step < count; ++step) {
        QWidget* stop = tabStops_[(next ? from + step : from + count - step) % count];
        if (!stop->isVisible() || !stop->isEnabled()) continue;
        if (asOption(stop)) {
            // From inside the group, the other options are skipped, so Tab leaves the group.
            if (inGroup) continue;
            const auto selected = std::ranges::find_if(tabStops_, [](QWidget* w) {
                const QRadioButton* option = asOption(w);
                return option && option->isChecked();
            });
            // The checked option is searched for from the start of the list, whichever way Tab
            // goes.
            if (selected != tabStops_.end()) stop = *selected;
        }
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // When no other stop is visible and enabled, focus stays where it is and false is returned.
    return false;
}

// Example message: window "Form" control "Text9" is missing, or control "Text9" is a QLabel, not a
// TextField; wanted is the type name given by the one who binds the control.
void Window::bindFailed(const char* name, const QWidget* found, const char* wanted) const {
    std::string message = "window \"" + windowTitle().toStdString() + "\": control \"" + name + '"';
    if (found)
        message += std::string(" is a ") + found->metaObject()->className() + ", not a " + wanted;
    else
        message += " is missing";
    throw std::logic_error(message);
}

// Shows the window maximised, brings it to the front and asks for activation, then focuses the
// stop with the lowest tab index.
void Window::open() {
    showMaximized();
    raise();
    activateWindow();
    if (!tabStops_.empty()) tabStops_.front()->setFocus(Qt::OtherFocusReason);
}

void Window::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A second request, to a window already closed, changes nothing.
    if (event->isAccepted() && !closed_) {
        closed_ = true;
        emit closed();
        // handlers_ is deleted and nulled in one step, so a later close cannot delete it twice;
        // disabling the window then stops input to its controls.
        delete std::exchange(handlers_, nullptr);
        setEnabled(false);
    }
}

}  // namespace toolkit
