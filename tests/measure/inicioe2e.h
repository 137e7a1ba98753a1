#pragma once
// The two dialogs before collection, played as an evaluator does in the end-to-end tests:
// the new evaluation for athlete 1 with the weight given, then "Iniciar" once the interface
// is recognised and idle (the athlete stands on the mat).
#include "measure/decodificador.h"
#include "measure/ui/frminicio.h"
#include "store/ui/frmnovaavaliacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// True when `d` was one of the two.
inline bool ResponderInicioE2e(QDialog* d, double peso, bool exportar = false)
{
    if (auto* n = qobject_cast<TfrmNovaAvaliacao*>(d)) {
        n->cpAvaliado->setCurrentIndex(n->cpAvaliado->findText(QStringLiteral("1")));
        n->cpPeso->setText(QString::number(peso).replace(QLatin1Char('.'), QLatin1Char(',')));
        n->cpExportarAutoExcel->setChecked(exportar);
        n->btIniciar->click();
        return true;
    }
    if (auto* i = qobject_cast<TfrmInicio*>(d)) {
        auto* espera = new QTimer(i);
        QObject::connect(espera, &QTimer::timeout, i, [i] {
            if (i->btIniciar->isEnabled() && Decodificador().Sensor == 0)
                i->btIniciar->click();
        });
        espera->start(50);
        return true;
    }
    return false;
}
