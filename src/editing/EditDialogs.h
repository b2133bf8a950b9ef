// The small modal dialogs of the editing commands: Add Row, Add Column, Change Blank Symbol, Add Cells.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

#include "documents/Prompts.h"

class QComboBox;
class QFormLayout;
class QSpinBox;

namespace orrinvale {

class PositionChoice;

// OK (default) and Cancel (Escape) under the given rows.
class EditDialog : public QDialog {
    Q_OBJECT

public:
    EditDialog(QWidget* owner, const QString& title, const QString& name);

protected:
    // A pick-only list of symbols, the first one chosen.
    QComboBox* AddSymbolList(const QString& label, const std::string& symbols);
    // A labelled field; the label's access key focuses the field.
    void AddField(const QString& label, QWidget* field);
    void AddRow(QWidget* row);
    void Finish();
    static char SymbolOf(const QComboBox* list);

private:
    QFormLayout* form_;
};

class AddRowDialog final : public EditDialog {
    Q_OBJECT
public:
    explicit AddRowDialog(QWidget* owner);
    Side Chosen() const;

private:
    PositionChoice* position_;
};

class AddColumnDialog final : public EditDialog {
    Q_OBJECT
public:
    AddColumnDialog(QWidget* owner, const std::string& symbols);
    SymbolPlacement Chosen() const;

private:
    QComboBox* symbol_;
    PositionChoice* position_;
};

class ChangeBlankSymbolDialog final : public EditDialog {
    Q_OBJECT
public:
    ChangeBlankSymbolDialog(QWidget* owner, const std::string& symbols);
    char Chosen() const;

private:
    QComboBox* symbol_;
};

class AddCellsDialog final : public EditDialog {
    Q_OBJECT
public:
    AddCellsDialog(QWidget* owner, const std::string& symbols);
    CellsPlacement Chosen() const;
    QSpinBox* RepeatCount() const { return count_; }

private:
    QComboBox* symbol_;
    QSpinBox* count_;
    PositionChoice* position_;
};

}  // namespace orrinvale
