#include "measure/controleavaliacao.h"

#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/untTiposFuncoes.h"
#include "link/permissaoserial.h"
#include "link/untProtocolo.h"
#include "measure/parametroscoleta.h"
#include "measure/teclado.h"

#include "measure/controlecontagem.h"

#include <QElapsedTimer>

namespace {
constexpr int kLedVerde = 1;
constexpr int kLedVermelho = 3;
constexpr int kPacotesPorLote = 64;
}  // namespace

QString TControleAvaliacao::TextoColetando()
{
    return QStringLiteral("Coletando... (Pressione SHIFT+ESC para Encerrar a Avaliação)");
}

QString TControleAvaliacao::TextoInterfacePerdida()
{
    return QStringLiteral("Interface perdida! Verifique o cabo: a coleta continua quando ela voltar. "
                          "(Pressione SHIFT+ESC para Encerrar e Salvar a Avaliação)");
}

QString TControleAvaliacao::TextoNaoSalva()
{
    return QStringLiteral("Avaliação não salva.");
}

QString TControleAvaliacao::TextoEquipamentoNaoEncontrado()
{
    return QStringLiteral("Equipamento não encontrado ou com problemas.\rVerifique a porta de comunicação!");
}

TControleAvaliacao::TControleAvaliacao(IJanelaAvaliacao& janela, TDecodificador& decodificador, QObject* pai)
    : QObject(pai), m_janela(janela), m_dec(decodificador)
{
    m_tmTeste.setInterval(1000);
    connect(&m_tmTeste, &QTimer::timeout, this, &TControleAvaliacao::tmTesteTimer);
    m_dec.DefinirSaida(this);
    // SHIFT+ESC is noticed when it happens, not only when a packet arrives: the key state
    // asks for one decoder call, which runs the end check.
    EstadoTeclas().AoShiftEsc([this] {
        if (m_fase == TFaseColeta::Coletando || m_fase == TFaseColeta::Intervalo) {
            m_shiftEscPedido = true;
            QTimer::singleShot(0, this, [this] { AoChegarDados(); });
        }
    });
}

TControleAvaliacao::~TControleAvaliacao()
{
    EstadoTeclas().AoShiftEsc({});
    m_dec.DefinirSaida(nullptr);
}

void TControleAvaliacao::NovaAvaliacaoExecute()
{
    if (m_fase != TFaseColeta::Ocioso)
        return;
    m_janela.CursorOcupado(true);
    m_janela.HabilitarAcoes(false);
    m_janela.HabilitarSensor(false);
    m_fase = TFaseColeta::NovaAvaliacao;
    m_cab = TCabecalhoColeta();
    m_janela.CursorOcupado(false);
    if (!m_janela.DialogoNovaAvaliacao(&m_cab)) {
        m_fase = TFaseColeta::Ocioso;
        Reabilitar();
        return;
    }

    PrepararColeta();
    m_fase = TFaseColeta::Preparada;
    m_janela.MostrarAreaColeta(m_cab.Logar);
    m_janela.HabilitarSensor(true);

    if (!m_janela.DialogoInicio()) {
        m_fase = TFaseColeta::Ocioso;
        m_janela.HabilitarAcoes(true);  // the status timer stays on
        return;
    }
    m_janela.LimparPorta();
    m_dec.DescartarBytesRetidos();

    if (m_janela.EstadoLed() == kLedVermelho) {
        // A port closed to this user gets the command that opens it, not a generic failure.
        const QString permissao = MensagemPermissaoPorta(NomePorta);
        MensagemBox(permissao.isEmpty() ? TextoEquipamentoNaoEncontrado() : permissao, QStringLiteral("Atenção"),
                    TTipoMensagem::Erro, mbOK);
        m_fase = TFaseColeta::Ocioso;
        m_janela.HabilitarAcoes(true);
        return;
    }

    if (m_dec.Parametros.TempoRegressivo > 0) {
        m_fase = TFaseColeta::Regressiva;
        if (!m_janela.DialogoTempoRegressivo(m_dec.Parametros.TempoRegressivo)) {
            m_fase = TFaseColeta::Ocioso;
            m_janela.HabilitarAcoes(true);
            return;
        }
    }
    IniciarColeta();
}

void TControleAvaliacao::PrepararColeta()
{
    TParametrosColeta p;
    LerParametrosColeta(Configuracao(), &p);
    p.Logar = m_cab.Logar;
    p.Peso = m_cab.Peso;
    m_dec.DefinirSaida(this);
    // Sensor 1, vTempoSolo 0, the start trace, contador 0, the jump list and the results
    // table emptied, SegundosDecorridos 0, no interval.
    m_dec.Preparar(p);
    // The clock and the status start afresh: no time or word of the previous run remains.
    AtualizarRelogio();
    m_janela.DefinirTextoStatus(QString());
    m_janela.ConfigurarGrafico();
    m_intervaloAberto = false;
    m_encerrarAposIntervalo = false;
    m_shiftEscPedido = false;
    m_portaPerdida = false;
}

void TControleAvaliacao::IniciarColeta()
{
    m_janela.MostrarLed(kLedVerde);
    m_janela.CriarIntervalo();
    m_janela.DefinirTextoStatus(TextoColetando());
    // The status timer reads the same port: it stops before collection reads.
    m_janela.HabilitarSensor(false);
    m_dec.DefinirPorta(m_janela.Porta());
    m_dec.IniciarColeta();
    m_fase = TFaseColeta::Coletando;
    m_shiftEscPedido = false;
    m_janela.LigarLeitura([this] { AoChegarDados(); });
    m_tmTeste.start();
    // Whatever arrived between the start dialog and now is read at once.
    QTimer::singleShot(0, this, [this] { AoChegarDados(); });
}

void TControleAvaliacao::AoChegarDados()
{
    if (m_fase != TFaseColeta::Coletando && m_fase != TFaseColeta::Intervalo)
        return;
    if (m_dec.NoIntervalo) {
        // Nothing sent during a rest counts: drop it now instead of letting it pile up.
        m_janela.LimparPorta();
        m_dec.DescartarBytesRetidos();
        m_dec.ProcessarPacote();
        return;
    }
    // Packets that are already waiting are taken in one go (each by its own decoder call,
    // with its own end check), for at most 10 ms, so that at the full line rate the window
    // repaints once per batch instead of once per packet, and timers and keys still run.
    QElapsedTimer lote;
    lote.start();
    int n = 0;
    do {
        m_dec.ProcessarPacote();
        ++n;
        ++m_chamadas;
    } while (m_fase == TFaseColeta::Coletando && !m_dec.NoIntervalo && n < kPacotesPorLote && m_dec.PacotePendente()
             && lote.nsecsElapsed() < 10'000'000);
}

void TControleAvaliacao::AoPerderPorta()
{
    if (m_fase != TFaseColeta::Coletando && m_fase != TFaseColeta::Intervalo)
        return;
    m_portaPerdida = true;
    m_janela.MostrarLed(kLedVermelho);
    m_janela.DefinirTextoStatus(TextoInterfacePerdida());
}

void TControleAvaliacao::tmTesteTimer()
{
    if (m_fase != TFaseColeta::Coletando && m_fase != TFaseColeta::Intervalo)
        return;
    if (m_portaPerdida && m_janela.ReconectarPorta()) {
        m_portaPerdida = false;
        m_dec.DescartarBytesRetidos();
        m_janela.DefinirTextoStatus(TextoColetando());
    }
    // One decoder call a second even without arrivals (LED, presence signal). It is posted,
    // not made here: a jump it reads may open the rest dialog, and this timer must keep
    // ticking through the rest.
    QTimer::singleShot(0, this, [this] { AoChegarDados(); });
    m_dec.SegundosDecorridos += 1;
    if (AtualizarRelogio() >= m_dec.Parametros.Duracao)
        EncerrarAvaliacao();
}

int TControleAvaliacao::AtualizarRelogio()
{
    const int s = m_dec.SegundosDecorridos;
    m_janela.DefinirRelogio(TextoMinutosSegundos(s));
    return s;
}

bool TControleAvaliacao::ShiftEscPressionados()
{
    if (m_shiftEscPedido) {
        m_shiftEscPedido = false;
        return true;
    }
    return EstadoTeclas().ShiftEsc();
}

void TControleAvaliacao::ExecutarIntervalo()
{
    if (m_fase != TFaseColeta::Coletando)
        return;
    m_dec.NoIntervalo = true;
    m_fase = TFaseColeta::Intervalo;
    m_intervaloAberto = true;
    const bool ok = m_janela.DialogoIntervalo(m_dec.Parametros.TempoIntervalo);
    m_intervaloAberto = false;
    if (m_encerrarAposIntervalo) {
        // The run ended while the dialog was open; it is closed now, so the closing steps
        // run here, once.
        m_encerrarAposIntervalo = false;
        m_dec.NoIntervalo = false;
        Finalizar();
        return;
    }
    m_fase = TFaseColeta::Coletando;
    if (!ok) {
        m_dec.NoIntervalo = false;
        EncerrarAvaliacao();
        return;
    }
    m_janela.LimparPorta();  // what arrived during the rest is dropped
    m_dec.DescartarBytesRetidos();
    m_dec.NoIntervalo = false;
}

void TControleAvaliacao::EncerrarAvaliacao()
{
    if (m_fase != TFaseColeta::Coletando && m_fase != TFaseColeta::Intervalo)
        return;  // the run ends once
    if (m_intervaloAberto) {
        // Stop collecting now, close the dialog, and let the interval's return finish.
        m_encerrarAposIntervalo = true;
        m_fase = TFaseColeta::Encerrando;
        PararColeta();
        m_janela.FecharIntervalo();
        return;
    }
    Finalizar();
}

void TControleAvaliacao::PararColeta()
{
    m_tmTeste.stop();
    m_janela.DesligarLeitura();
    m_dec.PararColeta();
}

void TControleAvaliacao::Finalizar()
{
    m_fase = TFaseColeta::Encerrando;
    AtualizarRelogio();
    m_janela.DefinirTextoStatus(QString());
    PararColeta();
    m_janela.DestruirIntervalo();

    TSalvamento s(m_janela.Armazem());
    s.cursorOcupado = [this](bool b) { m_janela.CursorOcupado(b); };
    s.contarBackup = [this] { m_janela.ContarBackup(); };
    s.exportarExcel = [this](const TCabecalhoColeta& cab) { m_janela.ExportarExcel(cab); };
    s.pausaFinalMs = PausaFinalSalvar;
    // Whatever the save answers (stored, declined, refused for lack of jumps, failed),
    // the window comes back to idle below.
    m_ultimoResultado = SalvarComRepeticao(s, m_cab, *m_dec.Dados());
    // The jumps stay on screen after "Não": the status says they were not stored.
    if (m_ultimoResultado == TResultadoSalvar::NaoSalva)
        m_janela.DefinirTextoStatus(TextoNaoSalva());

    m_janela.MoverTabelaInicio();
    m_fase = TFaseColeta::Ocioso;
    Reabilitar();
}

void TControleAvaliacao::Reabilitar()
{
    m_janela.CursorOcupado(false);
    m_janela.HabilitarAcoes(true);
    m_janela.HabilitarSensor(true);
}
