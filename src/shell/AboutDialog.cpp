#include "shell/AboutDialog.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/AppInfo.h"
#include "shell/LinkLabel.h"
#include "ui/DialogSize.h"

namespace orrinvale {

namespace {

QFrame* Rule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle("About Orrinvale");
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(":/icons/orrinvale.svg").pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QString::fromUtf8(kVersionText), this);
    name->setObjectName("laProgramName");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* notice = new QLabel(QString::fromUtf8(kLegalNotice), this);
    notice->setWordWrap(true);
    auto* site = new LinkLabel(QString::fromUtf8(kCompanyUrl), this);
    site->setObjectName("laWebSiteAddress");
    connect(site, &LinkLabel::clicked, this, [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kCompanyUrl))); });

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(notice);
    text->addWidget(site);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("btOk");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Rule(this));
    layout->addStretch();
    layout->addWidget(Rule(this));
    layout->addLayout(buttons);
    FixDialogSize(*this, {373, 209});
}

}  // namespace orrinvale
