#pragma once
#include "frame/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

#include <QCheckBox>
#include <stdexcept>

class QLabel;
class QLineEdit;

namespace zelta::ui {
class CurrencyEdit;
class DataGrid;
class DateEdit;
} // namespace zelta::ui

namespace zelta {

class TqsTitulo;

// A bank's dot-matrix slip layout could not be found among the library's exports.
class ErroCarregandoDll : public std::runtime_error {
public:
    explicit ErroCarregandoDll(const char* texto) : std::runtime_error(texto) {}
};

// The dot-matrix slip layout a bank names (ZELTA_FIN.BANCO.PROCEDURE_IMPRIME_BOLETO),
// an export of the library: it opens the prepared query, prints one slip per
// row numbering from numero_primeiro_boleto, and records each title's number.
using LayoutBoletoMatricial = void (*)(db::Query& dados, print::RDprint& impressora);

// What a bank's dot-matrix layout prints: one row per open title of a
// collection species of the bank (:BANCO, 0 every bank), numbered from
// :NUMERO_PRIMEIRO_BOLETO, the index-linked values at :DATA_BASE. It ends in
// its conditions: the caller appends the invoices and the order.
QString SqlImpressaoBoletoMatricial();
// Sets `boletos` (closed) to `sqlBase` over the invoices under key 0 of the
// selection, in title-number order, with its first number, bank and base date.
void PreparaBoletosMatriciais(db::Query& boletos, const QString& sqlBase, qint64 primeiroBoleto, qint64 banco,
                              const QVariant& dataBase);

// "Detalhe Nota Faturada": the slips of the open collection titles of billed
// invoices (one load's, or one stand-alone invoice's). The clerk selects
// invoices and a bank and prints on pre-printed forms through the bank's
// dot-matrix layout ("&Imprimir"), or on plain paper through the bank-slip
// engine ("Impressão a &Laser", when the company prints by laser). Each
// plain-paper title has its range checked before its number is drawn; an
// exhausted range stops the run.
class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(QWidget* owner = nullptr);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    double Empresa = 0;
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa, RamoAtividade;
    QString sql_impressao_boleto;
    double banco = 0;

    db::Query Q_Nota, Q_Indice, Q_Impressao_Boleto;
    db::DataSource DS_Nota;
    ui::DataGrid* DBGrid1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* CurrencyEdit1 = nullptr;
    ui::SpeedButton* b_banco = nullptr;
    QLabel* Label5 = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit1 = nullptr;
    ui::CurrencyEdit *boleto_1 = nullptr, *boleto_2 = nullptr;
    ui::SpeedButton *b_Sair = nullptr, *b_imprime = nullptr, *B_ImpressaoLaser = nullptr;
    print::RDprint RDprint{QStringLiteral("RDprint")};

    // The invoices of a load with open collection titles (`marchant`: loads of
    // merchants, the invoice's own client), or of one stand-alone invoice;
    // the base date is asked when some value is index-linked.
    void PreparaCarga(double romaneio, bool marchant);
    void PreparaNotaAvulsa(double notaSaida);

    void FormShow(QObject* sender) override;
    void b_imprimeClick();
    void B_ImpressaoLaserClick();
    void CheckBox1Click();
    void CurrencyEdit1Exit();
    void b_bancoClick();

    // The selected invoices (SEQUENCIAL_NOTA_SAIDA), in list order.
    QList<qint64> NotasSelecionadas() const;

private:
    void MontaTela();
    void AbreIndice(double romaneio, const QString& nota, double notaSaida);
    double EmpresaEfetiva() const;
    void ReabreNotas();
    bool avulsa_ = false;
};

} // namespace zelta
