#include "ui/credits_view.h"

#include "controls/accessible_role.h"
#include "controls/error_box.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/title_page.h"
#include "ui/title_settings.h"

#include <QDesktopServices>
#include <QUrl>

CreditsView::CreditsView(QWidget& panelBase, const QUrl& picturesAddress)
    : picturesAddress_(picturesAddress)
{
    panelCreditos = Controls::addContentPanel(&panelBase, "panelCreditos", Section::Credits,
                                              Captions::section(Section::Credits));
    Image1 = Controls::addPanelBackground(panelCreditos, "Image1");
    const struct {
        Label** control;
        const char* name;
        QString text;
        int top;
        int height;
        int fontHeight;
        bool bold;
    } labels[] = {
        {&Label1, "Label1", Captions::section(Section::Credits), 136, 34, 32, true},
        {&Label2, "Label2", QStringLiteral("Programação:"), 224, 18, 16, true},
        {&Label3, "Label3", TitleSettings::programmingCredits[0], 243, 16, 16, false},
        {&Label8, "Label8", QStringLiteral("Imagens Turísticas"), 319, 21, 16, true},
        {&Label9, "Label9", TitleSettings::pictureProvider, 339, 18, 16, false},
        {&Label10, "Label10", TitlePage::shortForm(picturesAddress), 356, 20, 16, false},
        {&Label4, "Label4", TitleSettings::programmingCredits[1], 262, 16, 16, false},
    };
    for (const auto& row : labels) {
        Label* label =
            Controls::addLabel(panelCreditos, row.name, row.text, 56, row.top, 320, row.height);
        // Centred on one axis: the box keeps its width whatever the text's.
        label->resize(320, row.height);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(Controls::arialFont(row.fontHeight, row.bold));
        *row.control = label;
    }
    QFont link = Label10->font();
    link.setUnderline(true);
    Label10->setFont(link);
    QPalette blue = Label10->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label10->setPalette(blue);
    Controls::setHandCursor(Label10);
    // The address is a link for the keyboard and a screen reader as well; a click leaves the
    // focus where it was.
    Label10->setFocusPolicy(Qt::TabFocus);
    Label10->setFocusMark(Qt::blue);
    Label10->setAccessibleName(Label10->text());
    AccessibleRole::set(Label10, QAccessible::Link);
    connectGuarded(Label10, &Label::clicked, panelCreditos, [this] { Label10Click(); });

    // The map outlines come with a licence that asks for their source to be named.
    labelMapas = Controls::addLabel(panelCreditos, "labelMapas", TitleSettings::mapSourceCredit, 56,
                                    400, 320, 28);
    labelMapas->resize(320, 28);
    labelMapas->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    labelMapas->setWordWrap(true);
    labelMapas->setFont(Controls::arialFont(11, false));
}

void CreditsView::Label10Click()
{
    // The link fails without a word to the user, as the maker's logo does.
    if (!QDesktopServices::openUrl(picturesAddress_))
        qWarning("The desktop did not open %s", qUtf8Printable(picturesAddress_.toString()));
}
