/*
 * Implements the results grid as a vector of jumps shown in six read-only, right-aligned columns.
 * Each cell is displayed through its column's mask and edited as the raw value. Acrescentar grows
 * the table one insert notification at a time. Limpar empties it with a single model reset, and
 * ReiniciarExecucao calls it together with clearing the jump list.
 */
#include "measure/tabelatmp.h"

#include "common/formatos.h"

TTabelaTmp::TTabelaTmp(QObject* pai) : QAbstractTableModel(pai)
{
    // Reserving MAX_SALTOS rows means appends up to that count never reallocate the vector.
    m_linhas.reserve(MAX_SALTOS);
}

int TTabelaTmp::rowCount(const QModelIndex& pai) const
{
    // A flat table: only the invisible root has children, so any valid parent gets zero rows and
    // zero columns.
    return pai.isValid() ? 0 : Quantidade();
}

int TTabelaTmp::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : kColunas;
}

QString TTabelaTmp::Titulo(int coluna)
{
    switch (coluna) {
    case colSalto:
        return QStringLiteral("Salto");
    case colTempoSolo:
        return QStringLiteral("T. Solo");
    case colTempoAr:
        return QStringLiteral("T. Ar");
    case colAltura:
        return QStringLiteral("Altura");
    case colPotenciaW:
        return QStringLiteral("Pot. (W)");
    case colPotenciaWKg:
        return QStringLiteral("Pot. (W/Kg)");
    }
    // A column outside the enum gets an empty title, and Mascara likewise returns an empty mask.
    return QString();
}

QString TTabelaTmp::Mascara(int coluna)
{
    switch (coluna) {
    case colSalto:
        return QStringLiteral("##0");
    case colTempoSolo:
    case colTempoAr:
        return QStringLiteral("###0");
    case colAltura:
        return QStringLiteral("##0.0");
    case colPotenciaW:
        return QStringLiteral("##0");
    case colPotenciaWKg:
        return QStringLiteral("##0.0");
    }
    return QString();
}

QVariant TTabelaTmp::data(const QModelIndex& indice, int papel) const
{
    // Rejects indexes that belong to another model or have a valid parent, because Linha indexes
    // the vector without a bounds check.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const TSalto& s = Linha(indice.row());
    const int c = indice.column();
    // Alignment is answered for every column before the role filter; any other role outside
    // Display and Edit ends as an empty variant.
    if (papel == Qt::TextAlignmentRole)
        return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return QVariant();
    QVariant valor;
    switch (c) {
    case colSalto:
        valor = s.Salto;
        break;
    case colTempoSolo:
        valor = s.TempoSolo;
        break;
    case colTempoAr:
        valor = s.TempoAr;
        break;
    case colAltura:
        valor = s.Altura;
        break;
    case colPotenciaW:
        valor = s.PotenciaW;
        break;
    case colPotenciaWKg:
        valor = s.PotenciaWKg;
        break;
    default:
        return QVariant();
    }
    // EditRole gives the stored int or double unchanged; DisplayRole converts the value to double
    // and formats it with the column's mask, for example Altura through ##0.0 and PotenciaW
    // through ##0.
    if (papel == Qt::EditRole)
        return valor;
    return FormatarMascara(valor.toDouble(), Mascara(c));
}

QVariant TTabelaTmp::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < kColunas)
        return Titulo(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags TTabelaTmp::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TTabelaTmp::Acrescentar(const TSalto& salto)
{
    const int n = Quantidade();
    // Announces the single new row at index n, the current count, so attached views add that row
    // without a reset.
    beginInsertRows(QModelIndex(), n, n);
    m_linhas.push_back(salto);
    endInsertRows();
}

void TTabelaTmp::Limpar()
{
    // An empty table skips the reset, so attached views are not reset when there is nothing to
    // remove.
    if (m_linhas.empty())
        return;
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

void ReiniciarExecucao(TDados& d, TTabelaTmp* tabela)
{
    // The counter goes to 0, LimparSaltos clears entries 0 through MAX_SALTOS, and the grid is
    // emptied only when a table is given, so a caller without a window passes nullptr.
    d.contador = 0;
    LimparSaltos(d, 0, MAX_SALTOS);
    if (tabela)
        tabela->Limpar();
}
