#pragma once
// "Soustavy svítidel": chooses another luminaire system of the room, one
// that is not derived from a source, by a double click in its list.
#include <QDialog>

#include "model/room.h"

class GridCtrl;

class SystemChooserDialog : public QDialog {
    Q_OBJECT
public:
    SystemChooserDialog(const orvia::model::CRoom& room, int currentSystem, QWidget* parent = nullptr);
    // The chosen index after Accepted; -1 otherwise.
    int ChosenSystem() const { return chosen_; }
    GridCtrl* Grid() const { return grid_; }
    // Runs the dialog modally; -1 when it was closed without a choice.
    static int Choose(const orvia::model::CRoom& room, int currentSystem, QWidget* parent);

    // A double click on a cell (or OK): the selected row's system.
    void OnOK();

private:
    GridCtrl* grid_;
    int chosen_ = -1;
};
