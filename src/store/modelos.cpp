/*
 * Exposes the data module's tables to Qt item views. Each model maps its columns to field indexes
 * once, then answers every data request from its TTabela's memory by row position and field index.
 * The table's AntesDeMudar and DepoisDeMudar signals wrap any change in a model reset, so views
 * never see a half-changed row set. The subclasses differ only in their column lists: fixed lists
 * with titles and pixel widths for evaluations and jumps, and the visible fields of the definition
 * for athletes and groups.
 */
#include "store/modelos.h"

#include "store/untDM.h"

#include <QSize>

// A column whose field the table lacks gets -1, which data() checks before reading the field's
// type.
TModeloTabela::TModeloTabela(TTabela& tabela, QVector<TColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_tabela(tabela), m_colunas(std::move(colunas))
{
    for (const TColunaGrade& c : m_colunas)
        m_indices << tabela.IndiceCampo(c.Campo);
    connect(&m_tabela, &TTabela::AntesDeMudar, this, [this]() { beginResetModel(); });
    connect(&m_tabela, &TTabela::DepoisDeMudar, this, [this]() { endResetModel(); });
}

// The model is flat: any valid parent has no children.
int TModeloTabela::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_tabela.RecordCount();
}

int TModeloTabela::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_colunas.size();
}

QVariant TModeloTabela::data(const QModelIndex& indice, int papel) const
{
    // Indexes beyond the current rows or columns, for example from a view not yet reset, return an
    // empty value.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= m_colunas.size())
        return QVariant();
    const int campo = m_indices.at(indice.column());
    switch (papel) {
    case Qt::DisplayRole:
        return m_tabela.TextoExibicaoEm(indice.row(), campo);
    case Qt::TextAlignmentRole: {
        if (campo < 0)
            return QVariant();
        const TCampo& c = m_tabela.Campo(campo);
        // Whole numbers and decimals such as Idade and Peso align right; texts and dates such as
        // Obs and Data align left.
        const bool numero = c.Tipo != TTipoCampo::Texto && c.Tipo != TTipoCampo::Data;
        return QVariant::fromValue(Qt::Alignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case PapelValor:
        return m_tabela.ValorEm(indice.row(), campo);
    default:
        return QVariant();
    }
}

QVariant TModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= m_colunas.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const TColunaGrade& c = m_colunas.at(secao);
    switch (papel) {
    case Qt::DisplayRole:
        return c.Titulo;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case PapelCampo:
        return c.Campo;
    case PapelLarguraCaracteres:
        return c.LarguraCaracteres;
    case PapelLarguraPx:
        return c.LarguraPx;
    case Qt::SizeHintRole:
        // A width of 0 gives no size hint, so the view uses its default width.
        return c.LarguraPx > 0 ? QVariant(QSize(c.LarguraPx, 0)) : QVariant();
    default:
        return QVariant();
    }
}

int TModeloTabela::ColunaDoCampo(const QString& campo) const
{
    // Matches without regard to case and returns the first matching column.
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).Campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Columns of the visible fields of a table, in field order, with their labels and widths.
static QVector<TColunaGrade> ColunasVisiveis(const TDefTabela& def)
{
    // LarguraPx is 0 for every column here, so the view keeps its default widths.
    QVector<TColunaGrade> r;
    for (const TCampo& c : def.Campos)
        if (c.Visivel)
            r.append({c.Nome, c.Rotulo, c.Largura, 0});
    return r;
}

static int Largura(const TDefTabela& def, const QString& campo)
{
    // 0 when the definition has no field of that name.
    const int i = def.IndiceCampo(campo);
    return i < 0 ? 0 : def.Campos.at(i).Largura;
}

QVector<TColunaGrade> TModeloAvaliacoes::ColunasPadrao()
{
    // Character widths come from the definition and pixel widths are fixed here. Avaliação and
    // Data have 0, so they keep the view's default width.
    const TDefTabela& d = DefAvaliacoes();
    auto col = [&d](const char* campo, const char* titulo, int px) {
        return TColunaGrade{QLatin1String(campo), QString::fromUtf8(titulo), Largura(d, QLatin1String(campo)), px};
    };
    return {col("Avaliacao", "Avaliação", 0),
            col("NomeAval", "Avaliado", 200),
            col("Apelido", "Apelido", 64),
            col("Modalidade", "Modalidade", 64),
            col("Posicao", "Posição", 64),
            col("NomeGrupo", "Grupo", 64),
            col("Temporada", "Temporada", 64),
            col("NomeTipoSalto", "Tipo do Salto", 64),
            col("Data", "Data", 0),
            col("Idade", "Idade", 64),
            col("Sexo", "Sexo", 74),
            col("Peso", "Peso", 64),
            col("Avaliador", "Avaliador", 150),
            col("Obs", "Observações", 255)};
}

TModeloAvaliacoes::TModeloAvaliacoes(TfrmDM& dm, QObject* parent)
    : TModeloTabela(dm.tbAvaliacoes, ColunasPadrao(), parent)
{
}

QVector<TColunaGrade> TModeloSaltos::ColunasPadrao()
{
    const TDefTabela& d = DefResultados();
    auto col = [&d](const char* campo, const char* titulo) {
        return TColunaGrade{QLatin1String(campo), QString::fromUtf8(titulo), Largura(d, QLatin1String(campo)), 0};
    };
    return {col("SeqAmostra", "Salto"),          col("TempoSolo", "Tempo de Solo\n(ms)"),
            col("TempoAr", "Tempo de Ar\n(ms)"), col("Altura", "Altura\n(cm)"),
            col("PotenciaW", "Potência\n(W)"),   col("PotenciaWKg", "Potência\n(W/Kg)")};
}

TModeloSaltos::TModeloSaltos(TfrmDM& dm, QObject* parent) : TModeloTabela(dm.tbResultados, ColunasPadrao(), parent) {}

QVector<TColunaGrade> TModeloAvaliados::ColunasPadrao()
{
    return ColunasVisiveis(DefAvaliados());
}

TModeloAvaliados::TModeloAvaliados(TfrmDM& dm, QObject* parent) : TModeloTabela(dm.tbAvaliados, ColunasPadrao(), parent)
{
}

QVector<TColunaGrade> TModeloGrupos::ColunasPadrao()
{
    return ColunasVisiveis(DefGrupos());
}

TModeloGrupos::TModeloGrupos(TfrmDM& dm, QObject* parent) : TModeloTabela(dm.tbGrupos, ColunasPadrao(), parent) {}
