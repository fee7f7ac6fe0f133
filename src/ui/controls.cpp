#include "ui/controls.h"

#include "base/cp1252_qt.h"
#include "controls/accessible_role.h"
#include "controls/cursor_table.h"
#include "controls/label.h"
#include "controls/list_box.h"
#include "controls/list_entries.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "media/art_resources.h"
#include "ui/captions.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {
const char* const tagProperty = "Tag";
const char* const tabOrderProperty = "TabOrder";
const char* const handProperty = "HandCursor";
} // namespace

QFont Controls::windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

QFont Controls::arialFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void Controls::setSection(QWidget* control, Section section)
{
    control->setProperty(tagProperty, int(section));
}

Section Controls::section(const QWidget* control)
{
    return Section(control->property(tagProperty).toInt());
}

void Controls::setTabPosition(QWidget* control, int position)
{
    control->setProperty(tabOrderProperty, position);
}

int Controls::tabPosition(const QWidget* control)
{
    const QVariant position = control->property(tabOrderProperty);
    return position.isValid() ? position.toInt() : -1;
}

void Controls::setHandCursor(QWidget* control)
{
    control->setProperty(handProperty, true);
    control->setCursor(CursorTable::cursor(crHand));
}

void Controls::applyHandCursor(QWidget* root)
{
    const QCursor hand = CursorTable::cursor(crHand);
    for (QWidget* control : root->findChildren<QWidget*>())
        if (control->property(handProperty).toBool())
            control->setCursor(hand);
}

void Controls::setName(QWidget* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
}

Label* Controls::addLabel(QWidget* parent, const char* name, const QString& caption, int left,
                          int top, int width, int height)
{
    auto* label = new Label(caption, parent);
    setName(label, name);
    label->setGeometry(left, top, width, height);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextFormat(Qt::PlainText);
    // Captions are sized for the title's original face; a wider substitute must not cut them.
    label->resize(std::max(width, label->sizeHint().width()), height);
    return label;
}

Panel* Controls::addContentPanel(QWidget* panelBase, const char* name, Section section,
                                 const QString& caption)
{
    auto* panel = new Panel(panelBase);
    setName(panel, name);
    panel->setAccessibleName(caption);
    panel->setGeometry(240, 0, 400, 480);
    // The window's black stays outside: a panel shows paper beneath its controls.
    QPalette paper = panel->palette();
    paper.setColor(QPalette::Window, QColor(0xf4, 0xec, 0xd8));
    panel->setPalette(paper);
    panel->setAutoFillBackground(true);
    setSection(panel, section);
    panel->hide();
    return panel;
}

PictureBox* Controls::addPanelBackground(QWidget* panel, const char* name)
{
    auto* background = new PictureBox(panel);
    setName(background, name);
    background->setGeometry(0, 0, 400, 480);
    background->setPicture(ArtResources::pixmap(QStringLiteral("conheca")));
    return background;
}

void Controls::makeClickable(PictureBox* control, const QString& caption, QAccessible::Role role,
                             FocusOn on)
{
    // Gold on the dark menu column; the buttons' own dark brown, inside their bevel, on a button;
    // the same brown at the edge of a picture, which shows on paper and on most pictures.
    const QColor gold(226, 184, 72);
    const QColor brown(52, 34, 10);
    switch (on) {
    case FocusOn::Art:
        control->setFocusMark(gold, 0);
        break;
    case FocusOn::Button:
        control->setFocusMark(brown, 3);
        break;
    case FocusOn::Picture:
        control->setFocusMark(brown, 0);
        break;
    }
    // Tab only: a mouse click leaves the focus where it was, as before.
    control->setFocusPolicy(Qt::TabFocus);
    control->setAccessibleName(caption);
    AccessibleRole::set(control, role);
}

void Controls::setCaption(PictureBox& picture, const QString& caption)
{
    picture.setAccessibleName(caption.isEmpty() ? Captions::picture : caption);
}

PictureBox* Controls::addPictureButton(QWidget* parent, const char* name, int left, int top,
                                       const QString& art, const QString& caption)
{
    auto* button = new PictureBox(parent);
    setName(button, name);
    button->move(left, top);
    button->setAutoSize(true);
    button->setPicture(ArtResources::pixmap(art));
    setHandCursor(button);
    makeClickable(button, caption, QAccessible::Button, FocusOn::Button);
    return button;
}

PictureBox* Controls::addPrintButton(QWidget* parent, const char* name, int left, int top)
{
    return addPictureButton(parent, name, left, top, QStringLiteral("button_imprimir"),
                            QStringLiteral("Imprimir"));
}

PictureBox* Controls::addCopyButton(QWidget* parent, const char* name, int left, int top)
{
    return addPictureButton(parent, name, left, top, QStringLiteral("button_copiar"),
                            QStringLiteral("Copiar"));
}

QComboBox* Controls::addList(QWidget* parent, const char* name, int left, int top, int width,
                             int position)
{
    auto* list = new QComboBox(parent);
    setName(list, name);
    list->setGeometry(left, top, width, 21);
    setTabPosition(list, position);
    return list;
}

namespace {

// The combo's entries as one list it shows lazily; its first fill puts it in place.
ListEntries& entriesOf(QComboBox& list)
{
    if (auto* entries = qobject_cast<ListEntries*>(list.model()))
        return *entries;
    auto* entries = new ListEntries(&list);
    list.setModel(entries);
    // Measuring every entry for the width would cost a pass over all of them.
    list.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* view = qobject_cast<QListView*>(list.view()))
        view->setUniformItemSizes(true);
    return *entries;
}

// The application's style, but a drop-down list opens below its control and shows a page of
// entries, without measuring the others.
class PlainDropDown : public QProxyStyle {
public:
    PlainDropDown() : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(qApp);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Ordinary lists keep the application's style; only a long one changes how it opens.
void openPlainIfLong(QComboBox& list)
{
    static QStyle* plain = nullptr;
    const bool isLong = list.count() > Controls::longListEntries;
    if (isLong && !plain)
        plain = new PlainDropDown;
    if (isLong && list.style() != plain)
        list.setStyle(plain);
    else if (!isLong && plain && list.style() == plain)
        list.setStyle(nullptr);
}

} // namespace

void Controls::fillList(QComboBox& list, std::vector<std::string> items)
{
    entriesOf(list).setEntries(std::move(items));
    openPlainIfLong(list);
}

void Controls::fillList(QComboBox& list, QStringList items)
{
    entriesOf(list).setTexts(std::move(items));
    openPlainIfLong(list);
}

void Controls::fillList(ListBox& list, std::vector<std::string> items)
{
    list.setEntries(std::move(items));
}

void Controls::selectFirst(QComboBox& list)
{
    list.setCurrentIndex(list.count() > 0 ? 0 : -1);
}

std::string Controls::itemNumber(const QComboBox& list)
{
    return std::to_string(list.currentIndex() + 1);
}
