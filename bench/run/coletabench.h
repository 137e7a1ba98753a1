#pragma once
// What the run benchmarks share: a temporary HOME (the user's data is never touched),
// orvalis-sim on a pseudo-terminal, and a run started through the main window with its
// dialogs answered by a script.
#include "app/ui/untPrincipal.h"
#include "common/configuracao.h"
#include "common/formatos.h"
#include "measure/decodificador.h"
#include "measure/ui/coletaprincipal.h"
#include "measure/ui/frminicio.h"
#include "store/ui/frmnovaavaliacao.h"
#include "store/untDM.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

// Points HOME and the XDG folders into `dir` (call before QApplication).
inline void HomeTemporario(const QString& dir)
{
    for (const char* sub : {"/home/.local/share", "/home/.config", "/home/Documentos", "/run"})
        QDir().mkpath(dir + sub);
    QFile::setPermissions(dir + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", (dir + "/home").toUtf8());
    qputenv("XDG_DATA_HOME", (dir + "/home/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir + "/home/.config").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (dir + "/home/Documentos").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (dir + "/run").toUtf8());
}

// Before QApplication: HOME in `tmp`, and no screen unless a platform was chosen.
inline void AmbienteTemporario(const QTemporaryDir& tmp)
{
    HomeTemporario(tmp.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After QApplication: the program's folders under that HOME, and the settings' serial port
// pointed at the simulator's link in `tmp`, which it returns.
inline QString PortaNoTemporario(const QTemporaryDir& tmp)
{
    Pastas() = FormarPastas();
    const QString link = tmp.filePath("sim0");
    Configuracao().GravarTexto(SecaoParametros(), "Serial", link);
    return link;
}

inline double TempoCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

inline void Esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// Waits (running the event loop) until `cond` holds or `ms` pass.
template <class F>
bool EsperarAte(F cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class TSimulador {
public:
    bool Iniciar(const QString& link, const QStringList& argumentos)
    {
        m_p.setProgram(QStringLiteral(ORVALIS_SIM));
        m_p.setArguments(QStringList{"--link", link, "--quieto", "--esperar-leitor"} + argumentos);
        m_p.start();
        return m_p.waitForStarted() && EsperarAte([&] { return QFileInfo::exists(link); }, 5000);
    }
    // Stops it and returns what it printed (its packet count).
    QString Parar()
    {
        m_p.terminate();
        if (!m_p.waitForFinished(3000))
            m_p.kill();
        m_p.waitForFinished(3000);
        return QString::fromLocal8Bit(m_p.readAllStandardOutput()).trimmed();
    }

private:
    QProcess m_p;
};

inline void GarantirAtleta(TfrmDM& dm)
{
    if (dm.tbAvaliados.FindKey({1}))
        return;
    dm.tbAvaliados.Append();
    dm.tbAvaliados.DefinirValor("Avaliado", 1);
    dm.tbAvaliados.DefinirValor("NomeAval", "ATLETA");
    dm.tbAvaliados.DefinirValor("Nascimento", QDate(2000, 1, 1));
    dm.tbAvaliados.DefinirValor("Sexo", "M");
    dm.tbAvaliados.Post();
}

// Starts a run (new-evaluation dialog, start dialog as soon as the interface is idle);
// true when collection began.
// `atletaParado`: wait until the status timer has seen the interface idle (not possible while
// the line is flooded).
inline bool IniciarColeta(TfrmPrincipal& principal, TColetaPrincipal& coleta, double peso, bool atletaParado = true)
{
    GarantirAtleta(principal.DM());
    coleta.AoMostrarDialogo = [peso, atletaParado](QDialog* d) {
        if (auto* n = qobject_cast<TfrmNovaAvaliacao*>(d)) {
            n->cpAvaliado->setCurrentIndex(n->cpAvaliado->findText("1"));
            n->cpPeso->setText(QString::number(peso).replace('.', ','));
            n->btIniciar->click();
        } else if (auto* i = qobject_cast<TfrmInicio*>(d)) {
            auto* espera = new QTimer(i);
            QObject::connect(espera, &QTimer::timeout, i, [i, atletaParado] {
                if (i->btIniciar->isEnabled() && (!atletaParado || Decodificador().Sensor == 0))
                    i->btIniciar->click();
            });
            espera->start(50);
        }
    };
    principal.NovaAvaliacao->trigger();
    return coleta.Controle().Fase() == TFaseColeta::Coletando;
}
