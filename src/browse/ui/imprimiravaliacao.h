#pragma once
// Printing an evaluation from the browser: the report is built (with the shared progress
// window), then shown in the report preview, from which the user prints, exports a PDF or
// closes. Returns when the preview is closed; false when nothing was shown (the message has
// been given).
//
//   void TfrmConsulta::btImprimirClick()
//   {
//       btFechar->setEnabled(false);
//       ImprimirAvaliacao(*dm, this);   // the current evaluation of dm->tbAvaliacoes
//       btFechar->setEnabled(true);
//   }
class QWidget;
class TfrmDM;

// The current evaluation of dm.tbAvaliacoes.
bool ImprimirAvaliacao(TfrmDM& dm, QWidget* pai = nullptr);
// Evaluation `numero`, also when the browser's filter hides it.
bool ImprimirAvaliacao(TfrmDM& dm, int numero, QWidget* pai = nullptr);
