// The About box: icon, program name and version, legal notice and the maker's web address.
#pragma once

#include <QDialog>

namespace orrinvale {

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* owner);
};

}  // namespace orrinvale
