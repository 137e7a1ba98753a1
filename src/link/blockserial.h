#pragma once
// TBlockSerial: one serial port over QSerialPort, with the operations the program relies on.
//
// - OpenDevice opens exclusively: the name is canonicalised first (a symlink and its target
//   are the same port), a port already open in this process is refused, and QSerialPort's
//   lock file and TIOCEXCL keep other processes out.
// - Pseudo-terminals refuse the modem-line ioctls (DTR, RTS, RI): that is not a failure.
// - When the far end disappears (read or resource error) the port is closed at once and
//   PortaPerdida() is emitted, so nothing spins on a dead descriptor.
// - BytesWaiting counts what QSerialPort has buffered plus what the driver still holds, so it
//   is exact without an event loop; ReadBytes pulls from the driver when the buffer is short.
//
// LastError: 0 after a successful operation, otherwise a QSerialPort::SerialPortError value
// or one of the codes below.
#include "link/portaleitura.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <cstdint>

class TBlockSerial : public QObject, public IPortaLeitura {
    Q_OBJECT
public:
    // Own error codes (QSerialPort's run from 1 to 13).
    enum : int {
        ErroEmUso = 101,         // the same device is already open in this program
        ErroParametro = 102,     // ConfigureLine got a value it cannot apply
        ErroPortaPerdida = 103,  // the far end disappeared; the port was closed
    };

    explicit TBlockSerial(QObject* pai = nullptr);
    ~TBlockSerial() override;

    // Opens the named port for exclusive reading and writing, raises DTR and RTS and discards
    // anything pending. A name without '/' is looked up under /dev/ ("ttyUSB0").
    void OpenDevice(const QString& nome);
    // parity: 'n' none, 'e' even, 'o' odd, 'm' mark, 's' space (either case);
    // stopCode: 0 one stop bit, 1 one and a half, 2 two.
    void ConfigureLine(int baud, int bits, char parity, int stopCode, bool softFlow, bool hardFlow);
    // Most bytes kept in the receive queue before reading from the driver stops.
    void SetReceiveBufferSize(int tamanho);
    int ReceiveBufferSize() const { return m_tamanhoFila; }
    // Throws away everything received and not yet read, and everything not yet sent.
    void DiscardBuffers();
    // Received bytes not yet read; 0 when the query fails (LastError is then set).
    int BytesWaiting() override;
    // Reads up to `quantos` bytes that are already waiting; never waits.
    int ReadBytes(uint8_t* destino, int quantos) override;
    // Reads until `quantos` bytes arrived or no further byte arrived within `timeoutMs`.
    int ReadBytesTimeout(uint8_t* destino, int quantos, int timeoutMs);
    // State of the ring-indicator line (false where the device has no modem lines).
    bool RingIndicator() override;
    // Discards pending data, drops RTS and DTR, closes. Safe on a closed port.
    void CloseDevice();

    bool IsOpen() const override { return m_porta.isOpen(); }
    int LastError() const override { return m_erro; }
    QString LastErrorText() const { return m_textoErro; }
    // The canonical path of the device last opened (empty before).
    QString Device() const { return m_dispositivo; }
    // Turns a port name into the path that is opened: "/dev/" before a bare name, symlinks
    // resolved. Empty when nothing exists under that name.
    static QString CanonicalizarNome(const QString& nome);
    // Read errors that turned out not to be a lost device (a read that found the queue already
    // emptied): reading went on. A figure for the benchmarks.
    static long long AlarmesRecuperados();

signals:
    // Bytes arrived (QSerialPort::readyRead).
    void DadosRecebidos();
    // The far end disappeared and the port was closed.
    void PortaPerdida();

private:
    void AoErroPorta(QSerialPort::SerialPortError erro);
    void DefinirErro(int codigo, const QString& texto);
    void LimparErro();
    void Puxar();  // moves what the driver holds into QSerialPort's buffer
    int BytesNoDriver() const;
    void LiberarDispositivo();

    QSerialPort m_porta;
    QString m_dispositivo;
    bool m_registrado = false;
    bool m_fechando = false;
    int m_erro = 0;
    QString m_textoErro;
    int m_tamanhoFila = 0;
};
