// The desktop's message boxes: real QMessageBox dialogs behind the core's
// message sink (platform/Dialogs.h).
#pragma once

#include "platform/Dialogs.h"

class TQtMessageBoxes : public IMessageSink {
public:
    void Show(const TMessageRecord& message) override;
};
