// The real serial path at the line's full rate: orvalis-sim streams 1440 packets/s
// (57600 baud, 8N1) into TBlockSerial over a pseudo-terminal; the event-driven reader feeds
// the program's decoder. Every packet must be decoded, none lost.
//
//   bench_linha_serial [SEGUNDOS]   (default 30)
#include "link/blockserial.h"
#include "link/leitorcoleta.h"
#include "link/untProtocolo.h"
#include "measure/decodificador.h"
#include "simulador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Sits between the port and the decoder and checks every byte the decoder reads against the
// simulator's sequence: packet n is type 2 (n even) or 1 (n odd) with w = n mod 4096.
class TPortaConferida : public IPortaLeitura {
public:
    // Every call is forwarded to the wrapped port; only ReadBytes looks at the data.
    explicit TPortaConferida(TBlockSerial* porta) : m_porta(porta) {}
    bool IsOpen() const override { return m_porta->IsOpen(); }
    int LastError() const override { return m_porta->LastError(); }
    int BytesWaiting() override { return m_porta->BytesWaiting(); }
    bool RingIndicator() override { return m_porta->RingIndicator(); }
    // `m_pacote` and `m_pos` persist between calls, so a packet split across two reads is still
    // checked whole. For example, n = 300 is even, so its type is 2 and w = 0x12C, and the
    // expected bytes are FF FF 2C 21. A packet counts by position only, and `m_numero` advances
    // every 4 bytes, so after one lost byte every later group is misaligned and counted in
    // Errados.
    int ReadBytes(uint8_t* destino, int quantos) override
    {
        const int n = m_porta->ReadBytes(destino, quantos);
        for (int i = 0; i < n; ++i) {
            m_pacote[m_pos++] = destino[i];
            if (m_pos == 4) {
                m_pos = 0;
                const int tipo = (m_numero % 2 == 0) ? 2 : 1;
                const int w = int(m_numero % 4096);
                const bool certo = m_pacote[0] == 0xFF && m_pacote[1] == 0xFF && m_pacote[2] == (w & 0xFF)
                                   && m_pacote[3] == ((tipo << 4) | (w >> 8));
                if (certo)
                    ++Certos;
                else
                    ++Errados;
                // Only type-1 packets with w above 100 are expected to be rejected. Because w
                // wraps at 4096, odd n whose w falls in 1..99 are left out of the count.
                if (tipo == 1 && w > 100)
                    ++VoosRejeitaveis;
                ++m_numero;
            }
        }
        return n;
    }
    // Public so that main can read them after the event loop ends.
    long long Certos = 0, Errados = 0, VoosRejeitaveis = 0;

private:
    TBlockSerial* m_porta;
    uint8_t m_pacote[4] = {0, 0, 0, 0};
    int m_pos = 0;
    // The index n of the packet now being assembled in the simulator's sequence.
    long long m_numero = 0;
};

// Counts the flights the decoder rejected (every flight over 100 ms: the minimum height is
// out of reach, so the run never reaches its 1000-jump end).
class TSaidaContadora : public ISaidaDecodificador {
public:
    // Only the instErro panel with the exact text "Altura Mínima" counts; every other panel call
    // is ignored.
    void MostrarPainel(TPainel painel, const QString& texto) override
    {
        if (painel == TPainel::instErro && texto == QStringLiteral("Altura Mínima"))
            ++Rejeitados;
    }
    // Success requires this to stay 0: the run must never end.
    void EncerrarAvaliacao() override { ++Encerramentos; }
    long long Rejeitados = 0, Encerramentos = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A value of 0 means the argument was not a positive number, and the bench exits with 2.
    const double segundos = SegundosDoBench(argc, argv, "bench_linha_serial");
    if (segundos == 0)
        return 2;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("orvalis-sim0"));
    QProcess sim;
    // Starts the simulator at full rate for `segundos`, with the extra flags, and opens
    // PortaSerial on the link.
    if (!AbrirPortaSimulada(sim, link,
                            {QStringLiteral("--taxa-maxima"), QStringLiteral("--duracao"), QString::number(segundos),
                             QStringLiteral("--sair"), QStringLiteral("--esperar"), QStringLiteral("-q")}))
        return 1;

    // The decoder reads through the checking wrapper, while the event-driven reader is given
    // PortaSerial itself.
    TPortaConferida conferida(PortaSerial);
    TSaidaContadora saida;
    TDecodificador decodificador;
    decodificador.DefinirPorta(&conferida);
    decodificador.DefinirSaida(&saida);
    TParametrosColeta parametros;
    parametros.Duracao = 0;
    parametros.NumSaltos = 0;
    parametros.TempoIntervalo = 0;
    // Both height limits are far above any jump the stream can produce.
    parametros.AlturaMin = 5000.0;
    parametros.AlturaMax = 6000.0;
    parametros.ExibirAvisos = true;
    parametros.Peso = 70.0;
    decodificador.Preparar(parametros);
    decodificador.IniciarColeta();

    // The reader gets two callbacks: one decodes a packet, and the other asks the decoder whether
    // a packet is still pending.
    TLeitorColeta leitor(
        PortaSerial, [&] { decodificador.ProcessarPacote(); }, [&] { return decodificador.PacotePendente(); });
    leitor.Iniciar();

    // CPU and wall time start just before the newline is written to the simulator's stdin, after
    // the decoder and reader are armed.
    const double cpu0 = CpuSegundos();
    QElapsedTimer relogio;
    relogio.start();
    sim.write("\n");
    // The event loop runs until the simulator process exits, and nothing else quits it.
    QObject::connect(&sim, &QProcess::finished, &app, &QCoreApplication::quit);
    app.exec();
    const double parede = double(relogio.elapsed()) / 1000.0;
    const double cpu = CpuSegundos() - cpu0;

    // The simulator's stdout summary gives the packets sent and the packets lost. When the line
    // does not match, both become -1, and enviados > 0 then fails.
    const QString relatorio = QString::fromUtf8(sim.readAllStandardOutput());
    const QRegularExpression re(QStringLiteral("(\\d+) pacotes enviados \\((\\d+) bytes\\), (\\d+) pacotes perdidos"));
    const auto m = re.match(relatorio);
    const long long enviados = m.hasMatch() ? m.captured(1).toLongLong() : -1;
    const long long perdidosFila = m.hasMatch() ? m.captured(3).toLongLong() : -1;

    std::printf("Linha serial a taxa máxima (57600 baud, pseudo-terminal), %.1f s\n", segundos);
    std::printf("  pacotes enviados pelo simulador   %lld (%.0f/s)\n", enviados, double(enviados) / segundos);
    std::printf("  perdidos na fila (não lidos)      %lld\n", perdidosFila);
    std::printf("  pacotes lidos pelo decodificador  %lld\n", conferida.Certos + conferida.Errados);
    std::printf("  fora de sequência                 %lld\n", conferida.Errados);
    std::printf("  voos rejeitados pelo decodificador %lld (esperados %lld)\n", saida.Rejeitados,
                conferida.VoosRejeitaveis);
    std::printf("  chamadas do decodificador         %lld\n", leitor.Chamadas());
    std::printf("  alarmes de leitura recuperados    %lld\n", TBlockSerial::AlarmesRecuperados());
    std::printf("  CPU do processo                   %.2f s em %.1f s (%.1f%% de um núcleo)\n", cpu, parede,
                100.0 * cpu / parede);
    // Every sent packet must be read in sequence, none may be lost, and the rejections must match.
    // For example, 43200 sent packets give 21600 odd ones, of which 550 have w at or below 100 (50
    // in each of 10 full cycles plus 50 in the remainder), so 21050 rejections are expected.
    const bool ok = enviados > 0 && perdidosFila == 0 && conferida.Errados == 0 && conferida.Certos == enviados
                    && saida.Rejeitados == conferida.VoosRejeitaveis && saida.Encerramentos == 0;
    std::printf("  resultado: %s\n",
                ok ? "todos os pacotes decodificados, nenhum perdido" : "FALHA: pacotes perdidos ou errados");
    FecharPorta(PortaSerial);
    return ok ? 0 : 1;
}
