#pragma once

#include <QColorDialog>

#include "lobby/app/chat_entry.h"
#include "lobby/app/texts.h"
#include "lobby/dialogs/look.h"

namespace lobby {

/// Chooses the colour of the player's chat lines. It takes any colour.
class CTextColorDialog final : public QColorDialog {
public:
    CTextColorDialog(Colour current, QWidget* parent) : QColorDialog(ToQColor(current), parent) {
        setWindowTitle(text::kTextColour);
    }

    Colour Result() const { return Rgb(selectedColor().red(), selectedColor().green(), selectedColor().blue()); }
};

}  // namespace lobby
