#include "ui/reference_view.h"

#include "content/title_layout.h"
#include "controls/error_box.h"
#include "controls/panel.h"
#include "controls/picture_box.h"
#include "controls/rich_text.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/text_sections.h"
#include "ui/view_services.h"

ReferenceView::ReferenceView(QWidget& panelBase, TextSections& texts, ViewServices& services)
    : texts_(texts), services_(services)
{
    panelRef = Controls::addContentPanel(&panelBase, "panelRef", Section::Reference,
                                         Captions::section(Section::Reference));
    Image4 = Controls::addPanelBackground(panelRef, "Image4");
    Label18 = Controls::addLabel(panelRef, "Label18", Captions::section(Section::Reference), 2, 7,
                                 186, 22);
    Label18->setFont(Controls::arialFont(19, true));
    buttonImprimirRef = Controls::addPrintButton(panelRef, "buttonImprimirRef", 274, 440);
    buttonCopiarRef = Controls::addCopyButton(panelRef, "buttonCopiarRef", 140, 440);

    editRef = new RichText(panelRef);
    Controls::setName(editRef, "editRef");
    editRef->setGeometry(4, 32, 390, 398);
    editRef->setReadOnly(true);
    editRef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editRef->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    editRef->setWordWrap(true);
    editRef->setFont(panelBase.font());
    editRef->setPlainText(QStringLiteral("editRef"));
    Controls::setTabPosition(editRef, 0);
    editRef->setAccessibleName(Label18->text());
    QWidget::setTabOrder(editRef, buttonCopiarRef);
    QWidget::setTabOrder(buttonCopiarRef, buttonImprimirRef);

    connectGuarded(buttonImprimirRef, &PictureBox::clicked, panelRef,
                   [this] { buttonImprimirRefClick(); });
    connectGuarded(buttonCopiarRef, &PictureBox::clicked, panelRef,
                   [this] { buttonCopiarRefClick(); });
}

void ReferenceView::prepare()
{
    texts_.loadSection(QString::fromLatin1(TitleLayout::referenceSection), *editRef);
}

void ReferenceView::buttonImprimirRefClick()
{
    services_.printWholeText(*editRef);
}

void ReferenceView::buttonCopiarRefClick()
{
    texts_.copyLastSection();
}
