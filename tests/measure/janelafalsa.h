/*
 * Stands in for the evaluation window so the run control can be driven without widgets. Tests
 * append packets to `porta.bytes`. The control registers its arrival callback through
 * `LigarLeitura`, and `Bombear` then calls it the way arrival events would. Dialog answers come
 * from plain fields, plus the `durante_intervalo` script for the rest dialog. Every store call
 * goes to `armazem`, which can refuse writes on demand. While a `TProgressoTeste` is alive it is
 * the installed progress sink, and destroying it puts the previous one back.
 */
#pragma once
// A main window for the run control without any widget: records what the run shows, feeds
// the decoder from bytes in memory, and plays the dialogs from a script.
#include "common/progresso.h"
#include "link/portaleitura.h"
#include "measure/controleavaliacao.h"

#include <QStringList>
#include <functional>
#include <vector>

// A port whose bytes the test keeps adding (the interface keeps sending).
class TPortaTeste : public IPortaLeitura {
public:
    // Cleared only by `LiberarPorta`, and reported by `IsOpen`.
    bool aberta = true;
    std::vector<uint8_t> bytes;
    // Read cursor: bytes before `pos` are consumed, but they are never erased from `bytes`.
    size_t pos = 0;
    int descartes = 0;
    bool IsOpen() const override { return aberta; }
    int LastError() const override { return 0; }
    // `pos` never passes `bytes.size()`, because both `ReadBytes` and `Descartar` stop at the end.
    // So this difference cannot wrap.
    int BytesWaiting() override { return static_cast<int>(bytes.size() - pos); }
    int ReadBytes(uint8_t* d, int n) override
    {
        int k = 0;
        // Copies at most `n` bytes and fewer if fewer are left. Returns 0 once everything has been
        // read.
        while (k < n && pos < bytes.size())
            d[k++] = bytes[pos++];
        return k;
    }
    bool RingIndicator() override { return true; }
    // Drops every unread byte by moving the cursor to the end, and counts the call so tests can
    // see each discard.
    void Descartar()
    {
        pos = bytes.size();
        ++descartes;
    }
    // One packet: type 1 flight / type 2 contact of w ms.
    void Pacote(int tipo, int w)
    {
        // Layout is two 0xFF bytes, then the low 8 bits of `w`, then the type in the high nibble
        // with bits 8–11 of `w` in the low nibble. For example, `Pacote(1, 500)` gives FF FF F4
        // 11, since 500 = 0x1F4.
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>((tipo << 4) | ((w >> 8) & 0x0F)));
    }
    // Contact first and then flight, the order in which the decoder sees one jump.
    void Salto(int contato, int voo)
    {
        Pacote(2, contato);
        Pacote(1, voo);
    }
};

// Records the store calls; can refuse the first write with a key violation or fail.
class TArmazemTeste : public IArmazemAvaliacao {
public:
    int gravacoes = 0;
    int purgas = 0;
    int purgadoDe = 0;
    int violacoesAInjetar = 0;  // the next n writes hit a duplicate key
    bool falhar = false;        // the next writes fail with another error
    // Set by an injected violation and kept until `LimparViolacaoChave`, so `ViolacaoChave` still
    // reports it after the failed write.
    bool violacao = false;
    std::vector<TSalto> saltosGravados;
    TCabecalhoColeta cabGravado;
    QList<int> progressos;

    bool GravarAvaliacao(const TCabecalhoColeta& cab, const TDados& d, QString* erro, IProgresso* progresso) override
    {
        // Counts every attempt, including refused ones.
        ++gravacoes;
        // Injected violations are checked before `falhar`, so with both set the violations come
        // first.
        if (violacoesAInjetar > 0) {
            --violacoesAInjetar;
            violacao = true;
            *erro = QStringLiteral("UNIQUE constraint failed");
            return false;
        }
        if (falhar) {
            *erro = QStringLiteral("disk I/O error");
            return false;
        }
        // Holds only the jumps of the last successful write.
        saltosGravados.clear();
        // Walks from index 1 and stops at the first jump whose `Salto` is 0.
        for (int k = 1; k <= MAX_SALTOS && d.saltos[k].Salto != 0; ++k) {
            saltosGravados.push_back(d.saltos[k]);
            const int n = d.contador;
            // Progress is (k+1)*100/n − 10, clamped to 0..100. With n = 10, k = 1 gives 10 and k =
            // 10 gives 100, which is the sequence the save test expects.
            int pos = (k + 1) * 100 / n - 10;
            pos = pos < 0 ? 0 : pos > 100 ? 100 : pos;
            if (progresso)
                progresso->Posicionar(pos);
        }
        // The header is kept only when the write succeeds.
        cabGravado = cab;
        return true;
    }
    bool ViolacaoChave() const override { return violacao; }
    void LimparViolacaoChave() override { violacao = false; }
    // Always succeeds, and records which evaluation number was asked for.
    bool PurgarAvaliacoes(int n, QString*) override
    {
        ++purgas;
        purgadoDe = n;
        return true;
    }
};

// Records the shared progress window's use.
class TProgressoTeste : public IProgresso {
public:
    // Installs itself as the progress sink and remembers the previous one, which the destructor
    // reinstalls. The object's scope therefore decides which sink the code under test uses.
    TProgressoTeste() : m_anterior(InstalarProgresso(this)) {}
    ~TProgressoTeste() override { InstalarProgresso(m_anterior); }
    QStringList eventos;
    bool aberto = false;
    void Iniciar(const QString& t, int a, int b) override
    {
        aberto = true;
        eventos << QStringLiteral("iniciar %1 %2..%3").arg(t).arg(a).arg(b);
    }
    void Posicionar(int p) override { eventos << QString::number(p); }
    void Fechar() override
    {
        aberto = false;
        eventos << QStringLiteral("fechar");
    }

private:
    IProgresso* m_anterior;
};

class TJanelaFalsa : public IJanelaAvaliacao {
public:
    TPortaTeste porta;
    TArmazemTeste armazem;
    TCabecalhoColeta cabecalho;  // what the new-evaluation dialog answers
    // Answers of the three dialogs. `respostaNova` also decides whether `cabecalho` is copied out.
    bool respostaNova = true, respostaInicio = true, respostaRegressivo = true;
    // `led` is what `EstadoLed` reports (3 makes the control refuse the start); `ledMostrado`
    // keeps the last colour shown.
    int led = 1;
    int ledMostrado = 0;
    bool acoes = true, sensor = true, cursor = false;
    bool leituraLigada = false;
    // Kept after `DesligarLeitura`; `Bombear` checks `leituraLigada` instead of clearing it.
    std::function<void()> aoChegar;
    QString status, relogio = QStringLiteral("00:00");
    bool areaColeta = false, logVisivel = false;
    QStringList log, eventos;
    QMap<int, QString> paineis;
    int desenhos = 0, graficosConfigurados = 0, backups = 0, exportacoes = 0;
    int intervalosMostrados = 0, intervalosCriados = 0, intervalosDestruidos = 0, fechamentos = 0;
    bool intervaloAberto = false;
    // −1 means the countdown dialog was never asked.
    int regressivoSegundos = -1;
    // What happens while the interval dialog is shown; returns the dialog's answer.
    std::function<bool(int segundos)> durante_intervalo;

    // Delivers every whole packet waiting, as the arrival events would.
    void Bombear()
    {
        // Stops as soon as the callback turns reading off, for example when the run ends, so bytes
        // queued after that stay unread. Four bytes is one whole packet.
        while (leituraLigada && aoChegar && porta.BytesWaiting() >= 4)
            aoChegar();
    }

    void CursorOcupado(bool o) override { cursor = o; }
    void HabilitarAcoes(bool l) override
    {
        acoes = l;
        eventos << (l ? "acoes+" : "acoes-");
    }
    void HabilitarSensor(bool l) override
    {
        sensor = l;
        eventos << (l ? "sensor+" : "sensor-");
    }
    void MostrarLed(int c) override { ledMostrado = c; }
    int EstadoLed() override { return led; }
    void DefinirTextoStatus(const QString& t) override { status = t; }
    void DefinirRelogio(const QString& t) override { relogio = t; }
    void MostrarAreaColeta(bool logar) override
    {
        areaColeta = true;
        logVisivel = logar;
        // Each run's area starts with no panel text.
        paineis.clear();
    }
    void ConfigurarGrafico() override { ++graficosConfigurados; }
    void MostrarPainel(TPainel p, const QString& t) override { paineis[int(p)] = t; }
    void DesenharGraficoIncremental() override { ++desenhos; }
    void Logar(const QString& l) override { log << l; }
    void LimparLog() override { log.clear(); }
    void MoverTabelaInicio() override { eventos << "tabela-inicio"; }
    IPortaLeitura* Porta() override { return &porta; }
    void LimparPorta() override { porta.Descartar(); }
    // Only marks the port closed; unread bytes are kept.
    void LiberarPorta() override { porta.aberta = false; }
    void LigarLeitura(std::function<void()> f) override
    {
        leituraLigada = true;
        aoChegar = std::move(f);
    }
    void DesligarLeitura() override { leituraLigada = false; }
    bool DialogoNovaAvaliacao(TCabecalhoColeta* cab) override
    {
        eventos << "nova";
        if (respostaNova)
            *cab = cabecalho;
        return respostaNova;
    }
    std::function<void()> aoDialogoInicio;
    // Lets a test look at the window while the start dialog is open, before its answer is
    // returned.
    bool DialogoInicio() override
    {
        eventos << "inicio";
        if (aoDialogoInicio)
            aoDialogoInicio();
        return respostaInicio;
    }
    bool DialogoTempoRegressivo(int s) override
    {
        regressivoSegundos = s;
        return respostaRegressivo;
    }
    void CriarIntervalo() override { ++intervalosCriados; }
    // Resets the close flag, then runs the script (the answer is yes when there is none). If
    // `FecharIntervalo` was called meanwhile, the answer is true whatever the script returned,
    // like a dialog closed by the code.
    bool DialogoIntervalo(int s) override
    {
        ++intervalosMostrados;
        intervaloAberto = true;
        fechadoPelaColeta = false;
        const bool r = durante_intervalo ? durante_intervalo(s) : true;
        intervaloAberto = false;
        return fechadoPelaColeta ? true : r;
    }
    void FecharIntervalo() override
    {
        ++fechamentos;
        fechadoPelaColeta = true;
    }
    void DestruirIntervalo() override { ++intervalosDestruidos; }
    IArmazemAvaliacao& Armazem() override { return armazem; }
    void ContarBackup() override { ++backups; }
    void ExportarExcel(const TCabecalhoColeta&) override { ++exportacoes; }

    // Set by `FecharIntervalo`, and cleared at the start of each rest dialog.
    bool fechadoPelaColeta = false;
};
