// The desktop's message boxes: real QMessageBox dialogs behind the core's
// message sink (controls/Dialogs.h).
#pragma once

#include "controls/Dialogs.h"

class TQtMessageBoxes : public IMessageSink {
public:
    void Show(const TMessageRecord& message) override;
};
