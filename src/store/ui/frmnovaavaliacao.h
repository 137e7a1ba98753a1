#pragma once
// TfrmNovaAvaliacao ("Nova Avaliação"): who is evaluated, in which group, with which jump
// type and weight, by whom, with which remarks, and whether the result goes to a workbook
// automatically. Athletes, groups and jump types can be created on the spot. The rules
// live in TNovaAvaliacaoLogica; this window shows them.
#include "store/novaavaliacaologica.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCampoMaiusculo;
class TfrmDM;
class TfrmNovoAvaliado;
class TfrmNovoGrupo;
class TIniArquivo;
class TTabela;
struct TCabecalhoColeta;

class TfrmNovaAvaliacao : public QDialog {
    Q_OBJECT
public:
    // Fills every list from the tables and the templates folder, selects the group
    // "INDIVIDUAL" and the blank workbook.
    explicit TfrmNovaAvaliacao(TfrmDM& dm, QWidget* pai = nullptr);

    // The evaluation number and today's date (also the date the age is computed for).
    void DefinirAvaliacao(int numero, const QDate& data);
    // Kept entries: read when the dialog opens (ManterDados and, when on, the rest);
    // written on confirmation (ManterDados and, when on, the rest).
    void CarregarMantidos(const TIniArquivo& ini);
    void GravarMantidos(TIniArquivo& ini) const;
    // The header of the run, after a confirmation.
    void PreencherCabecalho(TCabecalhoColeta* cab) const;

    // Values besides the controls.
    int GrupoEscolhido() const { return m_grupo; }
    int TipoSaltoEscolhido() const { return m_tipoSalto; }
    bool Logar() const { return m_logar; }

    // Replace the modal athlete/group windows (tests); the parameters dialog (the main
    // window's, given by whoever opens this dialog); the placement of the windows opened
    // from here.
    std::function<bool(TfrmNovoAvaliado&)> ExecutarNovoAvaliado;
    std::function<bool(TfrmNovoGrupo&)> ExecutarNovoGrupo;
    std::function<void()> ExecutarParametros;
    std::function<void(QWidget*)> Posicionar;

    QLineEdit* cpAvaliacao;
    QLineEdit* cpData;
    TCampoMaiusculo* cpAvaliador;
    QComboBox* cpAvaliado;
    QComboBox* cpNome;
    QComboBox* cpApelido;
    QLineEdit* cpIdade;
    QLineEdit* cpSexo;
    QLineEdit* cpPeso;
    QComboBox* cpGrupo;
    QComboBox* cpGrupoNome;
    QComboBox* cpTemporada;
    QComboBox* cpTipoSalto;
    QPushButton* btSalvarTipoSalto;
    QPushButton* btExcluirTipoSalto;
    QPlainTextEdit* cpObs;
    QCheckBox* cpManterDados;
    QCheckBox* cbLogar;
    QGroupBox* pnExportar;
    QCheckBox* cpExportarAutoExcel;
    QLabel* lbPlanilhaModelo;
    QComboBox* cpPlanilhaModelo;
    QPushButton* btNovoAvaliado;
    QPushButton* btNovoGrupo;
    QPushButton* btParametros;
    QPushButton* btIniciar;
    QPushButton* btCancelar;

    TNovaAvaliacaoLogica& Logica() { return m_logica; }

public slots:
    void cpAvaliadoChange();
    void cpNomeChange();
    void cpApelidoChange();
    void cpGrupoChange();
    void cpGrupoNomeChange();
    void cpTipoSaltoChange();
    void cpTipoSaltoExit();
    void cpPesoExit();
    void btSalvarTipoSaltoClick();
    void btExcluirTipoSaltoClick();
    void btNovoAvaliadoClick();
    void btNovoGrupoClick();
    void btParametrosClick();
    void btIniciarClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    void MontarTela();
    void VerificarExportacao();
    void PreencherAvaliados();
    void PreencherGrupos();
    void AtualizarTiposSalto();
    void PreencherModelos();
    void MostrarAvaliado(const TAvaliadoLista* a, bool sexoPorExtenso);
    void AtualizarTemporadas(bool esvaziar);
    void SelecionarTexto(QComboBox* lista, const QString& texto);
    bool GravarNovo(TTabela& t, QDialog& d, const std::function<bool()>& executar);

    TNovaAvaliacaoLogica m_logica;
    QDate m_hoje;
    int m_numero = 0;
    int m_grupo = -1;     // chosen group code; -1 none
    int m_tipoSalto = 0;  // chosen jump-type code; 0 none
    bool m_logar = false;
    bool m_sincronizando = false;
    bool m_perguntandoTipo = false;
};
