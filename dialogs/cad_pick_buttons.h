#pragma once
// The pick buttons of a dialog that can take points from a CAD program:
// shown only while the CAD link answers.
#include <QAbstractButton>
#include <initializer_list>

#include "dialogs/core/cad_link.h"

inline void ShowPickButtons(const orvia::dialogs::CadLink& link, std::initializer_list<QAbstractButton*> buttons) {
    for (QAbstractButton* button : buttons)
        if (button != nullptr) button->setVisible(link.Available());
}
