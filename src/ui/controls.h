#pragma once

#include "controls/label.h"
#include "ui/section.h"

#include <QAccessible>
#include <QFont>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class Panel;
class PictureBox;
class QComboBox;
class ListBox;
class QWidget;

// What the windows' controls share: the window font, tags, tab positions and the hand cursor.
namespace Controls {

// The application's cursor number of the hand cursor.
constexpr int crHand = 1;

// "MS Sans Serif" 8 points: 11 pixels high, a sans-serif where that face is missing.
QFont windowFont();
// Arial at the given pixel height.
QFont arialFont(int pixelHeight, bool bold);

// The section by which the section switch pairs a hot spot with its panel (its tag).
void setSection(QWidget* control, Section section);
Section section(const QWidget* control);

// A windowed control's place in its parent's tab order; -1 when it has none.
void setTabPosition(QWidget* control, int position);
int tabPosition(const QWidget* control);

// Shows the hand cursor over control, now and whenever the cursor table changes.
void setHandCursor(QWidget* control);
// Gives every control below root that shows the hand cursor the one now registered.
void applyHandCursor(QWidget* root);

// Every builder below gives its control the name the window's member has, as its object name,
// so that tools and tests find it.
void setName(QWidget* control, const char* name);

// A transparent label at a fixed place, at least as wide as given and as its caption.
Label* addLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                int width, int height);

// A content panel of the given section on panelBase, hidden until the section switch shows it;
// a screen reader names it after its section.
Panel* addContentPanel(QWidget* panelBase, const char* name, Section section,
                       const QString& caption);

// The faded engraving that every content panel shows beneath its controls, filling the panel.
PictureBox* addPanelBackground(QWidget* panel, const char* name);

// What lies beneath a clickable control, which its focus mark must stand out from: the menu
// column's dark green, a picture button's gold, a picture or the paper of a panel.
enum class FocusOn { Art, Button, Picture };
// Reached with Tab, marked while it has the focus, clicked with Return or Space, and told to a
// screen reader as role under caption.
void makeClickable(PictureBox* control, const QString& caption, QAccessible::Role role, FocusOn on);

// A picture tells a screen reader its caption; one without a caption is told as a picture.
void setCaption(PictureBox& picture, const QString& caption);

// A picture button: the title's art of the given name at its own size, with the hand cursor; to
// the keyboard and a screen reader a button named as its art reads.
PictureBox* addPictureButton(QWidget* parent, const char* name, int left, int top,
                             const QString& art, const QString& caption);

// The views' print and copy buttons.
PictureBox* addPrintButton(QWidget* parent, const char* name, int left, int top);
PictureBox* addCopyButton(QWidget* parent, const char* name, int left, int top);

// A drop-down list without an edit field at the given tab position.
QComboBox* addList(QWidget* parent, const char* name, int left, int top, int width, int position);
// Replaces a list's entries with the catalogue's items (Windows-1252) or with texts, all at once:
// the entries become text only when shown, so a list of any size costs the GUI thread little.
// A drop-down list longer than this (far above any real title's) opens as a plain drop-down
// below the control, as a style that opens it over the current entry measures every entry first.
constexpr int longListEntries = 10000;
void fillList(QComboBox& list, std::vector<std::string> items);
void fillList(QComboBox& list, QStringList items);
void fillList(ListBox& list, std::vector<std::string> items);
// A program selection raises no handler: the caller calls the next one itself.
void selectFirst(QComboBox& list);
// The catalogue's item number of the selection: its position + 1, "0" with none.
std::string itemNumber(const QComboBox& list);

} // namespace Controls
