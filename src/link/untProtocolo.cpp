/*
 * Keeps the global port object and its name, and wraps TBlockSerial in functions that open it with
 * line settings, close it after a pause, empty its buffers, probe it and list candidate ports.
 * Opening goes device, line settings, receive queue, then discarding buffers, each step only while
 * LastError is still 0. Closing waits through a replaceable pause before CloseDevice.
 */
#include "link/untProtocolo.h"

#include "link/portasporid.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QThread>

#include <exception>
#include <sys/stat.h>

TBlockSerial* PortaSerial = nullptr;
QString NomePorta = QStringLiteral("COM1");

namespace {

std::function<void(int)>& EsperaFechamento()
{
    // Empty until DefinirEsperaFechamento sets it; while set, Esperar calls it instead of
    // sleeping.
    static std::function<void(int)> espera;
    return espera;
}

void Esperar(int ms)
{
    if (EsperaFechamento())
        EsperaFechamento()(ms);
    else
        QThread::msleep(ms);
}

bool DispositivoCaractere(const QString& caminho)
{
    struct stat st;
    // True only when stat succeeds and reports a character device; an empty path or a missing file
    // gives false.
    return !caminho.isEmpty() && ::stat(QFile::encodeName(caminho).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

}  // namespace

void DefinirEsperaFechamento(std::function<void(int)> espera)
{
    EsperaFechamento() = std::move(espera);
}

bool AbrirPorta(TBlockSerial*& porta, const QString& nome, int baud, int bits, char paridade, int parada,
                bool fluxoSoft, bool fluxoHard, int tamanhoFila)
{
    // The previous object is released, with its closing pause when open, so reusing a pointer
    // never leaks it.
    if (porta)
        FecharPorta(porta);
    try {
        porta = new TBlockSerial;
        porta->OpenDevice(nome);
        // Each step runs only when the earlier ones left LastError at 0; the first error stops the
        // sequence and is what the caller reads.
        if (porta->LastError() == 0)
            porta->ConfigureLine(baud, bits, paridade, parada, fluxoSoft, fluxoHard);
        if (porta->LastError() == 0) {
            // The queue never goes below kFilaRecepcao: 4096 becomes 8192, 16384 is kept.
            porta->SetReceiveBufferSize(tamanhoFila < kFilaRecepcao ? kFilaRecepcao : tamanhoFila);
            LimparPorta(porta);
        }
        return porta->LastError() == 0;
    } catch (const std::exception&) {
        // An exception from any step destroys the object and leaves `porta` null.
        delete porta;
        porta = nullptr;
        return false;
    }
}

bool AbrirPortaInterface(TBlockSerial*& porta, const QString& nome)
{
    return AbrirPorta(porta, nome, kBaudInterface, kBitsInterface, kParidadeInterface, kParadaInterface, false, false,
                      kFilaRecepcao);
}

bool FecharPorta(TBlockSerial*& porta)
{
    if (porta) {
        if (porta->IsOpen()) {
            Esperar(kPausaFechamentoMs);
            porta->CloseDevice();
        }
        delete porta;
        porta = nullptr;
    }
    // True whenever there was an object, since it is always deleted; the pause happens only for an
    // open port.
    return porta == nullptr;
}

bool LimparPorta(TBlockSerial* porta)
{
    if (!porta)
        return false;
    try {
        porta->DiscardBuffers();
        // After discarding, a port that is closed or has an error counts as a failure.
        return porta->IsOpen() && porta->LastError() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

QStringList ListarPortas(const QString& configurada)
{
    QStringList portas;
    QStringList canonicas;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        const QString caminho = info.systemLocation();
        // Empty locations and locations the system reports twice are skipped.
        if (caminho.isEmpty() || portas.contains(caminho))
            continue;
        portas << caminho;
        // The resolved device of each system port, so a configured name that leads to one of them
        // is not added again.
        canonicas << TBlockSerial::CanonicalizarNome(caminho);
    }
    portas = ComLinksPorId(portas);  // a USB adapter also by its stable name
    const QString nome = configurada.trimmed();
    if (!nome.isEmpty()) {
        const QString canonico = TBlockSerial::CanonicalizarNome(nome);
        // The configured name is added only when it resolves to a character device that is neither
        // a system port nor already in the list.
        if (DispositivoCaractere(canonico) && !canonicas.contains(canonico) && !portas.contains(nome))
            portas << nome;
    }
    return portas;
}

QStringList ListarPortas()
{
    return ListarPortas(NomePorta);
}

bool PortaDisponivel(const QString& nome)
{
    TBlockSerial* sonda = nullptr;
    // The probe has its own pointer and settings, so PortaSerial is untouched; FecharPorta runs
    // whether or not the open succeeded.
    const bool ok = AbrirPorta(sonda, nome, 115200, 8, 'n', 2, false, false, kFilaRecepcao);
    FecharPorta(sonda);
    return ok;
}

bool SinalPresenca()
{
    return false;
}
