/*
 * Forwards each read to whatever PortaSerial points at when called; with no object the port reads
 * as closed, empty and without ring signal, and LastError reports ErroPortaPerdida.
 */
#include "link/portaatual.h"

#include "link/untProtocolo.h"

bool TPortaAtual::IsOpen() const
{
    return PortaSerial && PortaSerial->IsOpen();
}

int TPortaAtual::LastError() const
{
    return PortaSerial ? PortaSerial->LastError() : int(TBlockSerial::ErroPortaPerdida);
}

int TPortaAtual::BytesWaiting()
{
    return PortaSerial ? PortaSerial->BytesWaiting() : 0;
}

int TPortaAtual::ReadBytes(uint8_t* destino, int quantos)
{
    return PortaSerial ? PortaSerial->ReadBytes(destino, quantos) : 0;
}

bool TPortaAtual::RingIndicator()
{
    return PortaSerial && PortaSerial->RingIndicator();
}
