#pragma once
// The program's port as the run's decoder reads it: every call goes to the object that
// PortaSerial holds at that moment. The decoder keeps this, never the object itself, so a
// port released or replaced meanwhile (lost and reopened, closed by a dialog) is never read
// through a dangling pointer: without an object it reads as a closed port.
#include "link/portaleitura.h"

class TPortaAtual : public IPortaLeitura {
public:
    bool IsOpen() const override;
    int LastError() const override;
    int BytesWaiting() override;
    int ReadBytes(uint8_t* destino, int quantos) override;
    bool RingIndicator() override;
};
