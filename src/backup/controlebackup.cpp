/*
 * Drives the backup dialog as a set of flags that the window reads back after each AoMudar call. A
 * choice clears the path, Procurar fills it from a file dialog and enables Iniciar only when the
 * file or its folder exists, and Iniciar runs the chosen operation between closing and reopening
 * the tables through the hooks. A success switches the cancel button to "&Fechar" and resets the
 * counter; a failure shows its message and enables Iniciar again for another try.
 */
#include "backup/controlebackup.h"

#include "common/dialogos.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kErro = QStringLiteral("Erro");

void ErroMensagem(const QString& texto, const QString& titulo)
{
    MensagemBox(texto, titulo, TTipoMensagem::Erro, mbOK);
}

}  // namespace

TControleBackup::TControleBackup(const QString& pastaDados, const QString& pastaBackups, TGanchosBackup ganchos)
    : m_pastaDados(pastaDados), m_pastaBackups(pastaBackups), m_ganchos(std::move(ganchos))
{
}

QString TControleBackup::FiltroArquivos()
{
    return QStringLiteral("Arquivos de Backup (*.zip);;Todos os arquivos (*)");
}

QString TControleBackup::TextoCancelar() const
{
    return m_fechar ? QStringLiteral("&Fechar") : QStringLiteral("C&ancelar");
}

QString TControleBackup::NomeProposto() const
{
    // The proposed backup name carries the extension the start check demands, so that
    // accepting the dialog as proposed is never refused.
    if (m_restaurar)
        return QStringLiteral("orvalis.zip");
    return QStringLiteral("Orvalis-") + QDate::currentDate().toString(QStringLiteral("ddMMyy"))
           + QStringLiteral(".zip");
}

void TControleBackup::Mudou()
{
    if (AoMudar)
        AoMudar();
}

void TControleBackup::Abrir()
{
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!m_pastaBackups.isEmpty())
        QDir().mkpath(m_pastaBackups);
    Mudou();
}

void TControleBackup::EscolherSalvar()
{
    m_restaurar = false;
    m_caminho.clear();
    m_iniciar = false;
    Mudou();
}

void TControleBackup::EscolherRestaurar()
{
    m_restaurar = true;
    m_caminho.clear();
    m_iniciar = false;
    Mudou();
}

void TControleBackup::Procurar()
{
    const QString inicial = QDir(m_pastaBackups).filePath(NomeProposto());
    const QString escolhido = m_restaurar
                                  ? Dialogos().AbrirArquivo(QStringLiteral("Restaurar"), inicial, FiltroArquivos())
                                  : Dialogos().SalvarArquivo(QStringLiteral("Salvar"), inicial, FiltroArquivos());
    // A cancelled file dialog returns an empty name, which keeps the earlier path, so the checks
    // below still run on it.
    if (!escolhido.isEmpty())
        m_caminho = escolhido;
    if (!m_caminho.isEmpty()) {
        m_fechar = false;
        if (m_restaurar) {
            m_iniciar = QFileInfo(m_caminho).isFile();
            if (!m_iniciar) {
                // The window refreshes with Iniciar disabled before the modal error appears.
                Mudou();
                ErroMensagem(MensagemFalhaBackup(TFalhaBackup::ArquivoNaoEncontrado), kErro);
            }
        } else {
            // For a save only the folder must exist; the file name itself is checked by
            // VerificarDestinoBackup when Iniciar runs.
            m_iniciar = QFileInfo(QFileInfo(m_caminho).absolutePath()).isDir();
            if (!m_iniciar) {
                Mudou();
                ErroMensagem(MensagemFalhaBackup(TFalhaBackup::CaminhoInvalido), kErro);
            }
        }
    }
    Mudou();
}

bool TControleBackup::FecharTabelas()
{
    return !m_ganchos.FecharTabelas || m_ganchos.FecharTabelas();
}

bool TControleBackup::AbrirTabelas()
{
    if (!m_ganchos.AbrirTabelas || m_ganchos.AbrirTabelas())
        return true;
    // Nothing after this may claim success, and the program does not carry on with
    // closed tables.
    m_tabelasPerdidas = true;
    m_iniciar = false;
    if (m_ganchos.TabelasPerdidas)
        m_ganchos.TabelasPerdidas();
    return false;
}

void TControleBackup::Iniciar()
{
    // Both buttons stay disabled while the operation runs; afterwards only cancel comes back, and
    // Iniciar only where a failure path sets it again.
    m_iniciar = false;
    m_cancelar = false;
    Mudou();
    if (m_restaurar)
        ExecutarRestauracao();
    else
        ExecutarBackup();
    m_cancelar = true;
    Mudou();
}

void TControleBackup::ExecutarRestauracao()
{
    if (MensagemBox(QStringLiteral("Os dados acrescentados após o último Backup serão perdidos. "
                                   "Deseja realmente continuar?"),
                    kAtencao, TTipoMensagem::Aviso, mbSim | mbNao, mbNao)
        != mbSim)
        return;
    // Checked again because the file may have gone since it was chosen; the confirmation,
    // defaulting to No, comes first.
    if (!QFileInfo(m_caminho).isFile()) {
        ErroMensagem(MensagemFalhaBackup(TFalhaBackup::ArquivoNaoEncontrado), kAtencao);
        return;
    }
    ExecutarSemTabelas(RestaurarBackup, TFalhaBackup::ErroRestauracao, MensagemBackupRestaurado());
}

void TControleBackup::ExecutarBackup()
{
    const TFalhaBackup destino = VerificarDestinoBackup(m_caminho);
    if (destino != TFalhaBackup::Nenhuma) {
        ErroMensagem(MensagemFalhaBackup(destino), kAtencao);
        return;
    }
    ExecutarSemTabelas(EfetuarBackup, TFalhaBackup::ErroBackup, MensagemBackupEfetuado());
}

void TControleBackup::ExecutarSemTabelas(TResultadoBackup (*operacao)(const QString&, const QString&),
                                         TFalhaBackup falha, const QString& sucesso)
{
    if (!FecharTabelas()) {
        // The tables are opened again even though the close was refused, and Iniciar comes back
        // only when that works, so a retry starts from open tables.
        if (AbrirTabelas())
            m_iniciar = true;
        return;
    }
    const TResultadoBackup r = operacao(m_pastaDados, m_caminho);
    // When the tables cannot be reopened, AbrirTabelas has already set the lost-tables state, so
    // neither the result nor a success is reported.
    if (!AbrirTabelas())
        return;
    if (!r.Ok()) {
        QString mensagem = MensagemFalhaBackup(falha);
        if (!r.motivo.isEmpty())
            mensagem += QLatin1Char('\r') + r.motivo;
        ErroMensagem(mensagem, kAtencao);
        m_iniciar = true;
        return;
    }
    Informar(sucesso, kAtencao);
    m_fechar = true;
    m_sucesso = true;
    if (m_ganchos.ZerarContador)
        m_ganchos.ZerarContador();
}
