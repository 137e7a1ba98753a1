#pragma once
// The program's access to the interface's serial port: the one global port object, its name,
// and the functions that open, probe, empty, list and close ports.
//
// Port names on Linux are device paths ("/dev/ttyUSB0", "/dev/ttyS0"); a name without '/'
// is looked up under /dev/. The names are kept as the system spells them (paths are
// case-sensitive here). A symlink such as the simulator's /tmp/orvalis-sim0 is a valid name.
#include "link/blockserial.h"

#include <QString>
#include <QStringList>
#include <functional>

// The application's port object (null when there is none).
extern TBlockSerial* PortaSerial;
// The port name in use (configuration key Serial).
extern QString NomePorta;

// The interface's line settings.
constexpr int kBaudInterface = 57600;
constexpr int kBitsInterface = 8;
constexpr char kParidadeInterface = 'n';
constexpr int kParadaInterface = 0;  // one stop bit
constexpr int kFilaRecepcao = 8192;

// Creates a TBlockSerial in `porta`, opens `nome` and applies the settings; the receive queue
// is raised to 8192 when smaller. True when everything succeeded. On failure the object stays
// in `porta` with its LastError (the caller closes it later), except when an exception was
// raised: then the object is destroyed and `porta` is null. An object already in `porta` is
// released first (FecharPorta), so a port is never left open behind the caller's back.
bool AbrirPorta(TBlockSerial*& porta, const QString& nome, int baud, int bits, char paridade, int parada,
                bool fluxoSoft, bool fluxoHard, int tamanhoFila);
// AbrirPorta with the interface's settings (57600, 8, n, 1 stop bit, no flow control, 8192).
bool AbrirPortaInterface(TBlockSerial*& porta, const QString& nome);

// Releases the object in `porta`: an open port waits 300 ms and is closed first; an object
// that is not open is destroyed without waiting. True when `porta` is null afterwards.
bool FecharPorta(TBlockSerial*& porta);

// Discards what the port received and has not sent. False when there is no object or the
// port could not be emptied (not open).
bool LimparPorta(TBlockSerial* porta);

// The serial ports the system reports (device paths, in the system's order; a USB adapter
// followed by its stable links under /dev/serial/by-id/), followed by
// `configurada` when it names an existing character device that is not already listed
// (a simulator link, a pseudo-terminal).
QStringList ListarPortas(const QString& configurada);
// ListarPortas(NomePorta).
QStringList ListarPortas();

// Whether `nome` can be opened now: probes with 115200, 8, n, 2 stop bits, no flow control,
// 8192, and always releases the probe object (with the closing pause when it opened).
bool PortaDisponivel(const QString& nome);

// Whether the ring-indicator line is the interface's presence signal. Never on Linux: the
// checks that depend on it behave as if the line were always on.
bool SinalPresenca();

// The pause before an open port is closed (300 ms). Tests may replace the way it waits;
// a null function restores the real pause. The function receives the pause in ms.
void DefinirEsperaFechamento(std::function<void(int)> espera);
constexpr int kPausaFechamentoMs = 300;
