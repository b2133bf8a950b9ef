#include "editing/EditDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

#include "editing/PositionChoice.h"
#include "ui/DialogSize.h"
#include "ui/SymbolComboBox.h"

namespace orrinvale {

namespace {

PositionChoice* SidesChoice(QWidget* parent) {
    return new PositionChoice("to the &left of the selected one", "to the &right of the selected one",
                              "rbAtCurrentLeft", "rbAtCurrentRight", parent);
}

}  // namespace

EditDialog::EditDialog(QWidget* owner, const QString& title, const QString& name) : QDialog(owner) {
    setObjectName(name);
    setWindowTitle(title);
    form_ = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
}

QComboBox* EditDialog::AddSymbolList(const QString& label, const std::string& symbols) {
    auto* list = new SymbolComboBox(this);
    list->setObjectName("cmbSymbol");
    list->setEditable(false);
    for (const char s : symbols) list->addItem(QString(QChar::fromLatin1(s)));
    list->setCurrentIndex(0);
    AddField(label, list);
    return list;
}

void EditDialog::AddField(const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, this);
    caption->setBuddy(field);
    form_->addRow(caption, field);
}

void EditDialog::AddRow(QWidget* row) { form_->addRow(row); }

void EditDialog::Finish() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
    FixDialogSize(*this);
}

char EditDialog::SymbolOf(const QComboBox* list) { return list->currentText().toLatin1().at(0); }

AddRowDialog::AddRowDialog(QWidget* owner) : EditDialog(owner, "Add Row", "fmAddRow") {
    position_ = new PositionChoice("&above the selected one", "&below the selected one", "rbAboveCurrent",
                                   "rbBelowCurrent", this);
    connect(position_, &PositionChoice::confirmed, this, &QDialog::accept);
    AddRow(position_);
    Finish();
}

Side AddRowDialog::Chosen() const { return position_->Chosen(); }

AddColumnDialog::AddColumnDialog(QWidget* owner, const std::string& symbols)
    : EditDialog(owner, "Add Column", "fmAddColumn") {
    symbol_ = AddSymbolList("&Symbol:", symbols);
    position_ = SidesChoice(this);
    connect(position_, &PositionChoice::confirmed, this, &QDialog::accept);
    AddRow(position_);
    Finish();
}

SymbolPlacement AddColumnDialog::Chosen() const { return {SymbolOf(symbol_), position_->Chosen()}; }

ChangeBlankSymbolDialog::ChangeBlankSymbolDialog(QWidget* owner, const std::string& symbols)
    : EditDialog(owner, "Change Blank Symbol", "fmChangeBlankSymbol") {
    symbol_ = AddSymbolList("&Symbol:", symbols);
    Finish();
}

char ChangeBlankSymbolDialog::Chosen() const { return SymbolOf(symbol_); }

AddCellsDialog::AddCellsDialog(QWidget* owner, const std::string& symbols)
    : EditDialog(owner, "Add Cells", "fmAddCells") {
    symbol_ = AddSymbolList("&Symbol to fill:", symbols);
    count_ = new QSpinBox(this);
    count_->setObjectName("sedRepeatCount");
    count_->setRange(1, std::numeric_limits<std::int32_t>::max());
    count_->setValue(1);
    AddField("Repeat &count:", count_);
    position_ = SidesChoice(this);
    connect(position_, &PositionChoice::confirmed, this, &QDialog::accept);
    AddRow(position_);
    Finish();
}

CellsPlacement AddCellsDialog::Chosen() const {
    // A text that is not a whole number in range counts as 1.
    const std::int32_t count = count_->hasAcceptableInput() ? count_->value() : 1;
    return {SymbolOf(symbol_), count, position_->Chosen()};
}

}  // namespace orrinvale
