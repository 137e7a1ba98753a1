/*
 * Wraps a QSerialPort in the calls of a blocking serial interface: open by device name, line
 * setup, buffer discarding, counting, reading with or without a wait, the ring line and closing.
 * Most calls leave their outcome in m_erro and m_textoErro, cleared on success, instead of
 * returning it. QSerialPort's own error is cleared after use, so the next call starts clean. Reads
 * combine QSerialPort's queue with bytes still waiting in the driver, pulled in on demand with a
 * zero wait. A set of canonical paths stops one device being opened twice in this process. Read
 * and resource errors are checked with poll, so only a real hang-up closes the port and emits
 * PortaPerdida.
 */
#include "link/blockserial.h"

#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

// Devices open in this process (canonical paths). QSerialPort's lock file keeps other
// processes out; this set also covers the case where lock files are unusable.
QSet<QString>& DispositivosAbertos()
{
    // Built on first use and shared by every TBlockSerial in the process.
    static QSet<QString> abertos;
    return abertos;
}

// Counts, over all instances, the read or resource errors that poll showed were not a hang-up.
long long g_alarmesRecuperados = 0;

}  // namespace

long long TBlockSerial::AlarmesRecuperados()
{
    return g_alarmesRecuperados;
}

TBlockSerial::TBlockSerial(QObject* pai) : QObject(pai)
{
    // errorOccurred is handled by AoErroPorta, which may close the port during any QSerialPort
    // call that raises it.
    connect(&m_porta, &QSerialPort::readyRead, this, &TBlockSerial::DadosRecebidos);
    connect(&m_porta, &QSerialPort::errorOccurred, this, &TBlockSerial::AoErroPorta);
}

// The destructor closes directly, without CloseDevice's queue clearing and line lowering, but
// still removes the path from the set.
TBlockSerial::~TBlockSerial()
{
    if (m_porta.isOpen())
        m_porta.close();
    LiberarDispositivo();
}

// A bare name gets "/dev/", e.g. "ttyUSB0" becomes "/dev/ttyUSB0". canonicalFilePath resolves
// links and gives an empty string for a path that does not exist, so empty means not found, as it
// does for blank input.
QString TBlockSerial::CanonicalizarNome(const QString& nome)
{
    QString caminho = nome.trimmed();
    if (caminho.isEmpty())
        return QString();
    if (!caminho.contains(QLatin1Char('/')))
        caminho = QStringLiteral("/dev/") + caminho;
    return QFileInfo(caminho).canonicalFilePath();
}

void TBlockSerial::DefinirErro(int codigo, const QString& texto)
{
    m_erro = codigo;
    m_textoErro = texto;
}

void TBlockSerial::LimparErro()
{
    m_erro = 0;
    m_textoErro.clear();
}

// Only an entry this object registered is removed, so a failed open never frees another object's
// device.
void TBlockSerial::LiberarDispositivo()
{
    if (m_registrado) {
        DispositivosAbertos().remove(m_dispositivo);
        m_registrado = false;
    }
}

// Opening again closes the current device first. The check uses the canonical path, so two names
// linked to one device count as the same.
void TBlockSerial::OpenDevice(const QString& nome)
{
    if (m_porta.isOpen())
        CloseDevice();
    LimparErro();

    const QString caminho = CanonicalizarNome(nome);
    if (caminho.isEmpty()) {
        DefinirErro(QSerialPort::DeviceNotFoundError, QStringLiteral("Porta inexistente: %1").arg(nome));
        return;
    }
    if (DispositivosAbertos().contains(caminho)) {
        DefinirErro(ErroEmUso, QStringLiteral("Porta já aberta neste programa: %1").arg(caminho));
        return;
    }

    m_porta.setPortName(caminho);
    // The read queue limit is applied before open, so it holds from the first byte.
    m_porta.setReadBufferSize(m_tamanhoFila);
    if (!m_porta.open(QIODevice::ReadWrite)) {
        // If the port reports no error of its own, OpenError is recorded instead.
        DefinirErro(m_porta.error() != QSerialPort::NoError ? int(m_porta.error()) : int(QSerialPort::OpenError),
                    m_porta.errorString());
        m_porta.clearError();
        return;
    }
    // The device is registered only after a successful open.
    m_dispositivo = caminho;
    DispositivosAbertos().insert(caminho);
    m_registrado = true;

    // A pseudo-terminal has no modem lines: the ioctls fail with ENOTTY, which is harmless.
    m_porta.setDataTerminalReady(true);
    m_porta.setRequestToSend(true);
    // The errors from the modem line calls are discarded. The clear then drops bytes left from
    // before this open.
    m_porta.clearError();
    m_porta.clear(QSerialPort::AllDirections);
    m_porta.clearError();
}

// Nothing is changed on the port until every argument is valid: parity letters in either case,
// stopCode 0, 1 or 2 for one, one and a half or two stop bits, 5 to 8 data bits, and a positive
// baud. The first invalid one sets ErroParametro.
void TBlockSerial::ConfigureLine(int baud, int bits, char parity, int stopCode, bool softFlow, bool hardFlow)
{
    if (!m_porta.isOpen()) {
        DefinirErro(QSerialPort::NotOpenError, QStringLiteral("Porta fechada"));
        return;
    }
    QSerialPort::Parity paridade;
    switch (parity) {
    case 'n':
    case 'N':
        paridade = QSerialPort::NoParity;
        break;
    case 'e':
    case 'E':
        paridade = QSerialPort::EvenParity;
        break;
    case 'o':
    case 'O':
        paridade = QSerialPort::OddParity;
        break;
    case 'm':
    case 'M':
        paridade = QSerialPort::MarkParity;
        break;
    case 's':
    case 'S':
        paridade = QSerialPort::SpaceParity;
        break;
    default:
        DefinirErro(ErroParametro, QStringLiteral("Paridade inválida: %1").arg(QChar(parity)));
        return;
    }
    QSerialPort::StopBits parada;
    switch (stopCode) {
    case 0:
        parada = QSerialPort::OneStop;
        break;
    case 1:
        parada = QSerialPort::OneAndHalfStop;
        break;
    case 2:
        parada = QSerialPort::TwoStop;
        break;
    default:
        DefinirErro(ErroParametro, QStringLiteral("Bits de parada inválidos: %1").arg(stopCode));
        return;
    }
    if (bits < 5 || bits > 8 || baud <= 0) {
        DefinirErro(ErroParametro, QStringLiteral("Configuração inválida: %1 baud, %2 bits").arg(baud).arg(bits));
        return;
    }
    // Hardware flow wins when both kinds are asked for.
    const QSerialPort::FlowControl fluxo = hardFlow   ? QSerialPort::HardwareControl
                                           : softFlow ? QSerialPort::SoftwareControl
                                                      : QSerialPort::NoFlowControl;
    LimparErro();
    // The chain stops at the first setter that fails, leaving the later settings as they were.
    const bool ok = m_porta.setBaudRate(baud) && m_porta.setDataBits(QSerialPort::DataBits(bits))
                    && m_porta.setParity(paridade) && m_porta.setStopBits(parada) && m_porta.setFlowControl(fluxo);
    if (!ok) {
        DefinirErro(int(m_porta.error()), m_porta.errorString());
        m_porta.clearError();
        return;
    }
    // Under hardware flow, RTS is left to the flow control; otherwise DTR and RTS are raised again
    // after the new settings.
    if (!hardFlow) {
        m_porta.setDataTerminalReady(true);
        m_porta.setRequestToSend(true);
        m_porta.clearError();
    }
}

// A negative size becomes 0, which QSerialPort takes as no limit. The size is stored even while
// the port is closed, so the next OpenDevice applies it.
void TBlockSerial::SetReceiveBufferSize(int tamanho)
{
    m_tamanhoFila = tamanho > 0 ? tamanho : 0;
    m_porta.setReadBufferSize(m_tamanhoFila);
    LimparErro();
}

void TBlockSerial::DiscardBuffers()
{
    if (!m_porta.isOpen()) {
        DefinirErro(QSerialPort::NotOpenError, QStringLiteral("Porta fechada"));
        return;
    }
    if (!m_porta.clear(QSerialPort::AllDirections)) {
        DefinirErro(int(m_porta.error()), m_porta.errorString());
        m_porta.clearError();
        return;
    }
    // A full queue stops the reading from the driver; resume it now that there is room.
    m_porta.setReadBufferSize(m_tamanhoFila);
    LimparErro();
}

// FIONREAD gives the bytes the driver holds that QSerialPort has not read yet. The result is 0
// when the port is closed or the ioctl fails.
int TBlockSerial::BytesNoDriver() const
{
    int n = 0;
    if (!m_porta.isOpen() || ::ioctl(m_porta.handle(), FIONREAD, &n) == -1)
        return 0;
    return n;
}

// QSerialPort's queue plus the driver's count, e.g. 3 queued and 5 in the driver give 8.
int TBlockSerial::BytesWaiting()
{
    if (!m_porta.isOpen()) {
        DefinirErro(QSerialPort::NotOpenError, QStringLiteral("Porta fechada"));
        return 0;
    }
    return int(m_porta.bytesAvailable()) + BytesNoDriver();
}

// Runs only when the driver holds bytes. A zero wait makes QSerialPort read them without blocking,
// and AoErroPorta may close the port while it does.
void TBlockSerial::Puxar()
{
    if (BytesNoDriver() <= 0)
        return;
    m_porta.waitForReadyRead(0);
    if (m_porta.isOpen())
        m_porta.clearError();
}

// Never waits: returns what is at hand, up to quantos, possibly 0. The driver is pulled only when
// the queue holds fewer bytes than asked for.
int TBlockSerial::ReadBytes(uint8_t* destino, int quantos)
{
    if (!m_porta.isOpen()) {
        DefinirErro(QSerialPort::NotOpenError, QStringLiteral("Porta fechada"));
        return 0;
    }
    if (quantos <= 0)
        return 0;
    if (m_porta.bytesAvailable() < quantos)
        Puxar();
    // Puxar may have closed the port through AoErroPorta.
    if (!m_porta.isOpen())
        return 0;
    const qint64 n = m_porta.read(reinterpret_cast<char*>(destino), quantos);
    if (n < 0) {
        DefinirErro(QSerialPort::ReadError, m_porta.errorString());
        m_porta.clearError();
        return 0;
    }
    LimparErro();
    return int(n);
}

// timeoutMs bounds each wait for more data, not the whole call: asking for 10 bytes with 4 at hand
// waits up to timeoutMs, and every arrival starts a new wait. A quantos of 0 or less returns 0 at
// once.
int TBlockSerial::ReadBytesTimeout(uint8_t* destino, int quantos, int timeoutMs)
{
    int lidos = 0;
    while (lidos < quantos && m_porta.isOpen()) {
        if (m_porta.bytesAvailable() < quantos - lidos)
            Puxar();
        const qint64 n = m_porta.read(reinterpret_cast<char*>(destino + lidos), quantos - lidos);
        if (n > 0)
            lidos += int(n);
        if (lidos >= quantos || !m_porta.isOpen())
            break;
        if (!m_porta.waitForReadyRead(timeoutMs))
            break;  // nothing more within the timeout (or the device went away)
    }
    // An error already recorded, such as ErroPortaPerdida from AoErroPorta, is kept; bytes read
    // before the port closed are still returned.
    if (!m_porta.isOpen()) {
        if (m_erro == 0)
            DefinirErro(QSerialPort::NotOpenError, QStringLiteral("Porta fechada"));
        return lidos;
    }
    m_porta.clearError();
    // A short count returns what was read and records TimeoutError.
    if (lidos < quantos)
        DefinirErro(QSerialPort::TimeoutError, QStringLiteral("Tempo esgotado"));
    else
        LimparErro();
    return lidos;
}

// Reports false when the port is closed or the signals cannot be read. m_erro is never touched
// here.
bool TBlockSerial::RingIndicator()
{
    if (!m_porta.isOpen())
        return false;
    const QSerialPort::PinoutSignals sinais = m_porta.pinoutSignals();
    if (m_porta.error() != QSerialPort::NoError) {
        m_porta.clearError();  // no modem lines here (pseudo-terminal)
        return false;
    }
    return sinais.testFlag(QSerialPort::RingIndicatorSignal);
}

// Queues are dropped and RTS and DTR lowered before close. Registration and the error are cleared
// even when the port was not open.
void TBlockSerial::CloseDevice()
{
    if (m_porta.isOpen()) {
        m_fechando = true;  // errors while closing (far end already gone) change nothing
        m_porta.clear(QSerialPort::AllDirections);
        m_porta.setRequestToSend(false);
        m_porta.setDataTerminalReady(false);
        m_porta.clearError();
        m_porta.close();
        m_fechando = false;
    }
    LiberarDispositivo();
    LimparErro();
}

// Only read and resource errors are examined; any other error is left to the calls that check
// m_porta.error().
void TBlockSerial::AoErroPorta(QSerialPort::SerialPortError erro)
{
    if (erro != QSerialPort::ReadError && erro != QSerialPort::ResourceError)
        return;
    if (!m_porta.isOpen() || m_fechando)
        return;
    // A read that found nothing (EAGAIN) after another reader emptied the driver's queue is
    // reported the same way; the device is gone only when poll says so.
    pollfd pfd{m_porta.handle(), POLLIN, 0};
    // A zero timeout makes poll only report the current state, never wait.
    const int r = ::poll(&pfd, 1, 0);
    const bool perdido = r < 0 || (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (!perdido) {
        // Not lost: the alarm is counted, the error cleared and the port stays open.
        ++g_alarmesRecuperados;
        m_porta.clearError();
        m_porta.setReadBufferSize(m_tamanhoFila);  // turns reading from the driver back on
        return;
    }
    // The port is closed and unregistered here, so later calls report "Porta fechada", while
    // ReadBytesTimeout keeps ErroPortaPerdida as the recorded error.
    const QString texto = m_porta.errorString();
    m_porta.clearError();
    m_porta.close();
    LiberarDispositivo();
    DefinirErro(ErroPortaPerdida, texto.isEmpty() ? QStringLiteral("Dispositivo desconectado") : texto);
    emit PortaPerdida();
}
