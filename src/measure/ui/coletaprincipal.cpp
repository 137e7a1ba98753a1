/*
 * Implements the window side of an evaluation run for TControleAvaliacao. The constructor builds
 * the controller, points the shared decoder at the results table and places the run panel in the
 * main window. It also wires the key filter, sound, sensor reset, panel resizes and the action
 * Nova. During a run the controller calls back here to show values, to feed the chart through a 40
 * ms coalescing timer, to drive the event-driven port reader and to show the modal dialogs. The
 * destructor uninstalls the sound, stops the reader and detaches the decoder before the panel is
 * deleted.
 */
#include "measure/ui/coletaprincipal.h"

#include "chart/untGrafico.h"
#include "common/configuracao.h"
#include "export/exportaravaliacao.h"
#include "export/untexcel.h"
#include "link/deteccao.h"
#include "link/leitorcoleta.h"
#include "link/untProtocolo.h"
#include "measure/ui/filtroteclado.h"
#include "measure/ui/frminicio.h"
#include "measure/ui/frmtempintervalo.h"
#include "measure/ui/frmtemporegressivo.h"
#include "measure/ui/principalcoleta.h"
#include "measure/ui/somqt.h"
#include "store/ui/frmnovaavaliacao.h"
#include "store/untDM.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

TColetaPrincipal::TColetaPrincipal(IPrincipalColeta& principal, QObject* pai)
    : QObject(pai), m_principal(principal), m_armazem(principal.DM())
{
    // The controller exists before any connection below can call m_controle.
    m_controle = std::make_unique<TControleAvaliacao>(*this, Decodificador(), this);
    // The decoder appends rows to m_tabela from here on; the destructor detaches it again before
    // the table is destroyed.
    Decodificador().DefinirTabela(&m_tabela);
    // Created without a parent and handed to the main window by ColocarAreaColeta; the destructor
    // deletes it through the QPointer, which is null if the window already destroyed it.
    m_painel = new TPainelColeta;
    m_painel->grdResultados->setModel(&m_tabela);
    m_principal.ColocarAreaColeta(m_painel);
    TFiltroTeclado::Instalar();
    // An unset or zero ORVALIS_TESTE installs the Qt player, which the destructor uninstalls; any
    // other value keeps the silent player.
    if (qEnvironmentVariableIntValue("ORVALIS_TESTE") == 0) {
        m_som = new TSomQt(this);
        InstalarSom(m_som);
    }
    // Recognised and idle: the athlete is off the mat as far as the next run is concerned.
    m_principal.Deteccao().ZerarSensor = [] { Decodificador().Sensor = 0; };
    connect(m_painel, &TPainelColeta::Redimensionado, this, [this] {
        // Resizes rebuild the chart surface only while the chart panel is visible.
        if (m_painel->pnGfc->isVisible())
            RedimensionarGrafico();
    });
    // Jumps can come faster than the screen is worth repainting (the line carries up to
    // 720 jumps a second): the chart is drawn incrementally at most every 40 ms, and always
    // before the run's end is shown.
    m_tmGrafico = new QTimer(this);
    m_tmGrafico->setSingleShot(true);
    m_tmGrafico->setInterval(40);
    connect(m_tmGrafico, &QTimer::timeout, this, &TColetaPrincipal::PintarGrafico);
    m_principal.ConectarNovaAvaliacao([this] { m_controle->NovaAvaliacaoExecute(); });
}

TColetaPrincipal::~TColetaPrincipal()
{
    if (m_som)
        InstalarSom(nullptr);
    if (m_leitor)
        m_leitor->Parar();
    Decodificador().DefinirTabela(nullptr);
    m_controle.reset();
    delete m_painel.data();  // out of the main window's work area with the run
}

int TColetaPrincipal::Executar(QDialog* d)
{
    m_principal.CentralizarDialogo(d);
    // The zero-delay timer, bound to the dialog, runs the hook once exec has started the dialog's
    // event loop, and it is dropped if the dialog is gone by then.
    if (AoMostrarDialogo)
        QTimer::singleShot(0, d, [this, d] { AoMostrarDialogo(d); });
    return d->exec();
}

void TColetaPrincipal::CursorOcupado(bool ocupado)
{
    // Each busy call stacks one override cursor, and one "not busy" call pops all of them, so
    // unbalanced busy calls cannot leave the wait cursor behind.
    if (ocupado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_cursores;
    } else {
        while (m_cursores > 0) {
            QApplication::restoreOverrideCursor();
            --m_cursores;
        }
    }
}

void TColetaPrincipal::HabilitarAcoes(bool ligar)
{
    m_principal.HabilitarAcoes(ligar);
}

void TColetaPrincipal::HabilitarSensor(bool ligar)
{
    m_principal.HabilitarSensor(ligar);
}

void TColetaPrincipal::MostrarLed(int codigo)
{
    if (m_principal.EstadoLed() != codigo)  // every decoder call shows it: keep it cheap
        m_principal.MostrarLed(codigo);
}

int TColetaPrincipal::EstadoLed()
{
    return m_principal.EstadoLed();
}

void TColetaPrincipal::DefinirTextoStatus(const QString& texto)
{
    m_principal.DefinirTextoStatus(texto);
}

void TColetaPrincipal::DefinirRelogio(const QString& texto)
{
    m_principal.DefinirRelogio(texto);
}

void TColetaPrincipal::MostrarAreaColeta(bool logar)
{
    // The work area is always shown; logar is passed on to the panel only.
    m_principal.MostrarAreaColeta(true);
    m_painel->Mostrar(logar);
    RedimensionarGrafico();
}

void TColetaPrincipal::RedimensionarGrafico()
{
    // A pending incremental draw is dropped, because the new surface is redrawn completely below
    // whenever there are jumps.
    m_tmGrafico->stop();
    // Activating the layout first makes the picture's size current before it is read.
    if (m_painel->pnGfc->layout())
        m_painel->pnGfc->layout()->activate();
    QSize tamanho = m_painel->imGfc01->size();
    // A picture narrower or shorter than 10 pixels falls back to the panel's content size, and
    // qMax keeps both sides at least 1, so a 0x0 panel still gets a 1x1 surface.
    if (tamanho.width() < 10 || tamanho.height() < 10)
        tamanho = m_painel->pnGfc->contentsRect().size();
    m_imagem = CriarSuperficieGrafico(qMax(1, tamanho.width()), qMax(1, tamanho.height()));
    // With contador 0 the surface stays as CriarSuperficieGrafico made it.
    if (Decodificador().Dados()->contador > 0)
        DesenharGrafico(m_imagem, GRAFICO_COMPLETO);
    m_painel->imGfc01->setPixmap(QPixmap::fromImage(m_imagem));
}

void TColetaPrincipal::ConfigurarGrafico()
{
    ConfigurarGraficoAltura(grafico);
}

void TColetaPrincipal::MostrarPainel(TPainel painel, const QString& texto)
{
    QLabel* l = nullptr;
    switch (painel) {
    case TPainel::instTempoSolo:
        l = m_painel->instTempoSolo;
        break;
    case TPainel::instTempoAr:
        l = m_painel->instTempoAr;
        break;
    case TPainel::instAltura:
        l = m_painel->instAltura;
        break;
    case TPainel::instErro:
        l = m_painel->instErro;
        break;
    case TPainel::instPotenciaW:
        l = m_painel->instPotenciaW;
        break;
    case TPainel::instPotenciaWKg:
        l = m_painel->instPotenciaWKg;
        break;
    }
    // An unknown painel value leaves l null and changes nothing.
    if (l)
        l->setText(texto);
}

void TColetaPrincipal::DesenharGraficoIncremental()
{
    // Only the first request in a 40 ms window starts the single-shot timer; later ones wait on
    // it, so each window gets at most one incremental paint.
    if (!m_tmGrafico->isActive())
        m_tmGrafico->start();
}

void TColetaPrincipal::PintarGrafico()
{
    // Stopping first lets DesligarLeitura and DialogoIntervalo paint early without the timer
    // painting a second time.
    m_tmGrafico->stop();
    DesenharGrafico(m_imagem, GRAFICO_INCREMENTAL);
    m_painel->imGfc01->setPixmap(QPixmap::fromImage(m_imagem));
}

void TColetaPrincipal::Logar(const QString& linha)
{
    m_painel->mmLog->appendPlainText(linha);
    // The panel follows the newest line while the run writes.
    if (QScrollBar* b = m_painel->mmLog->verticalScrollBar())
        b->setValue(b->maximum());
}

void TColetaPrincipal::LimparLog()
{
    m_painel->LimparLog();
}

void TColetaPrincipal::MoverTabelaInicio()
{
    // An empty table has no row to select.
    if (m_tabela.rowCount() > 0) {
        m_painel->grdResultados->selectRow(0);
        m_painel->grdResultados->scrollToTop();
    }
}

IPortaLeitura* TColetaPrincipal::Porta()
{
    // Null while no port object exists; otherwise the decoder reads through m_portaAtual.
    return PortaSerial ? &m_portaAtual : nullptr;
}

void TColetaPrincipal::LimparPorta()
{
    ::LimparPorta(PortaSerial);
}

void TColetaPrincipal::LiberarPorta()
{
    // The reader is detached from the port before FecharPorta closes it.
    if (m_leitor)
        m_leitor->DefinirPorta(nullptr);
    FecharPorta(PortaSerial);
}

void TColetaPrincipal::LigarLeitura(std::function<void()> aoChegar)
{
    // The previous reader is stopped now and handed to deleteLater, which frees it once control is
    // back in the event loop.
    if (m_leitor) {
        m_leitor->Parar();
        m_leitor->deleteLater();
    }
    m_leitor = new TLeitorColeta(
        PortaSerial,
        [this, f = std::move(aoChegar)] {
            // Each arrival is counted for ChamadasLeitura before the controller's handler runs.
            ++m_chamadas;
            f();
        },
        [] { return Decodificador().PacotePendente(); }, this);
    // The port lost (far end gone) or released under the run: the run says so and goes on.
    connect(m_leitor, &TLeitorColeta::PortaPerdida, this, [this] { m_controle->AoPerderPorta(); });
    m_leitor->Iniciar();
}

bool TColetaPrincipal::ReconectarPorta()
{
    // The port is reopened only when it is missing, closed or reports an error; a working port is
    // kept and just handed back to the reader.
    if (!PortaSerial || !PortaSerial->IsOpen() || PortaSerial->LastError() != 0) {
        FecharPorta(PortaSerial);
        if (!AbrirPortaInterface(PortaSerial, NomePorta))
            return false;
    }
    if (m_leitor)
        m_leitor->DefinirPorta(PortaSerial);
    return true;
}

void TColetaPrincipal::DesligarLeitura()
{
    if (m_leitor)
        m_leitor->Parar();
    if (m_tmGrafico->isActive())
        PintarGrafico();  // the chart shows every jump before the save question
}

bool TColetaPrincipal::DialogoNovaAvaliacao(TCabecalhoColeta* cab)
{
    // The dialog starts with the next evaluation number and today's date, and the fields kept from
    // the last run come from the configuration.
    TfrmNovaAvaliacao d(m_principal.DM(), m_principal.Janela());
    d.Posicionar = [this](QWidget* w) { m_principal.CentralizarDialogo(w); };
    d.ExecutarParametros = [this, &d] { m_principal.ExecutarParametros(&d); };
    d.DefinirAvaliacao(m_principal.DM().ProximaAvaliacao(), QDate::currentDate());
    d.CarregarMantidos(Configuracao());
    // On cancel nothing is written to the configuration and cab is left untouched.
    if (Executar(&d) != QDialog::Accepted)
        return false;
    TIniArquivo ini = Configuracao();
    d.GravarMantidos(ini);
    d.PreencherCabecalho(cab);
    m_principal.DefinirAvaliador(cab->Avaliador);
    return true;
}

bool TColetaPrincipal::DialogoInicio()
{
    // The start dialog gets the LED state as a function, so it can read the current state at any
    // time while it is open.
    TfrmInicio d([this] { return EstadoLed(); }, m_principal.Janela());
    return Executar(&d) == QDialog::Accepted;
}

bool TColetaPrincipal::DialogoTempoRegressivo(int segundos)
{
    // The countdown is given a way to discard pending serial data; without a port that call does
    // nothing.
    TfrmTempoRegressivo d(
        [] {
            if (PortaSerial)
                PortaSerial->DiscardBuffers();
        },
        m_principal.Janela());
    d.DefinirSegundos(segundos);
    // The timer is started before exec, so the count runs from the moment the dialog shows.
    d.tmTempo->start();
    return Executar(&d) == QDialog::Accepted;
}

void TColetaPrincipal::CriarIntervalo()
{
    // Any earlier interval dialog is destroyed first, so at most one exists.
    DestruirIntervalo();
    // Kept between rests and reused by DialogoIntervalo; its callback clears the port.
    m_intervalo = new TfrmTempIntervalo([] { ::LimparPorta(PortaSerial); }, m_principal.Janela());
}

bool TColetaPrincipal::DialogoIntervalo(int segundos)
{
    if (m_tmGrafico->isActive())
        PintarGrafico();  // the jump before the rest is on the chart during the rest
    // Created on demand when CriarIntervalo was not called first.
    if (!m_intervalo)
        CriarIntervalo();
    m_intervalo->DefinirSegundos(segundos);
    m_intervalo->tmInterseg->start();
    return Executar(m_intervalo) == QDialog::Accepted;
}

void TColetaPrincipal::FecharIntervalo()
{
    // Closes a shown interval through its own closing path; nothing happens when there is none.
    if (m_intervalo)
        m_intervalo->FecharPorEncerramento();
}

void TColetaPrincipal::DestruirIntervalo()
{
    if (m_intervalo) {
        // The timer is stopped and the window hidden at once; deleteLater frees it later, and the
        // pointer is cleared so the next interval builds a new dialog.
        m_intervalo->tmInterseg->stop();
        m_intervalo->hide();
        m_intervalo->deleteLater();
        m_intervalo = nullptr;
    }
}

void TColetaPrincipal::ContarBackup()
{
    m_principal.ContarBackup();
}

void TColetaPrincipal::ExportarExcel(const TCabecalhoColeta& c)
{
    // The evaluation as stored, read by the same routine as every other export, so the
    // automatic workbook and a later export of the same evaluation hold the same cells.
    TAvaliacaoExportada av;
    // Nothing is exported when the stored evaluation cannot be read.
    if (!LerAvaliacao(m_principal.DM(), c.Avaliacao, &av))
        return;
    // An empty PlanilhaModelo falls back to TextoPastaEmBranco.
    ExportarAvaliacaoExcel(av, c.PlanilhaModelo.isEmpty() ? TextoPastaEmBranco() : c.PlanilhaModelo);
}
