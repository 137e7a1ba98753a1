#pragma once
// The rules of the new-evaluation dialog without its window: the athlete, group and
// jump-type lists read from the tables, the selection by code, name or nickname, the age
// rule, the weight rules and the jump-type save and delete. TfrmNovaAvaliacao shows them.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TfrmDM;

// Age in whole years from the birth date: years of 365.6 days written with two decimals;
// a fraction of 0.96 or more counts as one more year.
int IdadeEmAnos(const QDate& nascimento, const QDate& hoje);

struct TAvaliadoLista {
    int Codigo = 0;
    QString Nome;
    QString Apelido;
    QDate Nascimento;
    QString Sexo;  // "M" / "F"
};

struct TGrupoLista {
    int Codigo = 0;
    QString Nome;
    QString Temporada;
};

struct TTipoSaltoLista {
    int Codigo = 0;
    QString Nome;
};

// What leaving the weight box does with its text.
struct TPesoSaida {
    bool valido = true;
    QString texto;  // the box's new text when valid
};
// Empty → "0,0"; a number of 0 or more → one decimal; unreadable or negative → invalid.
TPesoSaida PesoAoSair(const QString& texto);
// The weight check of the confirmation: a number greater than 0; `curto` gets its shortest
// decimal form ("70,0" → "70").
bool PesoConfirmado(const QString& texto, double* peso, QString* curto);

class TNovaAvaliacaoLogica {
public:
    explicit TNovaAvaliacaoLogica(TfrmDM& dm) : m_dm(dm) {}

    // Reads the three tables again (code order).
    void LerAvaliados();
    void LerGrupos();
    void LerTiposSalto();

    const QVector<TAvaliadoLista>& Avaliados() const { return m_avaliados; }
    const QVector<TGrupoLista>& Grupos() const { return m_grupos; }
    const QVector<TTipoSaltoLista>& TiposSalto() const { return m_tipos; }

    // Athlete by code; by name or nickname: the first in code order, without regard to
    // case. nullptr when none.
    const TAvaliadoLista* AvaliadoPorCodigo(int codigo) const;
    const TAvaliadoLista* AvaliadoPorNome(const QString& nome) const;
    const TAvaliadoLista* AvaliadoPorApelido(const QString& apelido) const;
    const TGrupoLista* GrupoPorCodigo(int codigo) const;
    const TGrupoLista* GrupoPorNome(const QString& nome) const;
    // Seasons of every group bearing that name (without regard to case), in code order.
    QStringList Temporadas(const QString& nomeGrupo) const;

    // Jump type by name (without regard to case): its code, or 0 when none.
    int TipoSaltoPorNome(const QString& nome) const;
    QString NomeTipoSalto(int codigo) const;
    // Appends a jump type; its new code, or 0 with the reason in *erro.
    int SalvarTipoSalto(const QString& nome, QString* erro = nullptr);
    // Deletes the jump type with that code.
    bool ExcluirTipoSalto(int codigo, QString* erro = nullptr);

    TfrmDM& DM() { return m_dm; }

private:
    TfrmDM& m_dm;
    QVector<TAvaliadoLista> m_avaliados;
    QVector<TGrupoLista> m_grupos;
    QVector<TTipoSaltoLista> m_tipos;
};
