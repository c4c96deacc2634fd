#pragma once
// The list of road freight bills TF_Fretes_CTRC ("Conhecimento de Transportes
// Rodoviário de Cargas") of one company: filters by state and period, the
// record editor of a bill, deletion, print and preview of the paper form,
// back to pending, cancellation, release for electronic issue and back for
// change, the server generation of the bill's titles, and the load
// manifests of a printed bill.
#include "billing/U_Fretes_CTRC_Regras.h"
#include "frame/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/RDprint.h"

#include <QDate>
#include <QList>

class QCheckBox;

namespace zelta::ui {
class DataGrid;
class DateEdit;
class DBLookupComboBox;
struct GridCell;
} // namespace zelta::ui

namespace zelta {

class TF_Fretes_CTRC : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC(QWidget* owner = nullptr);
    ~TF_Fretes_CTRC() override;

    // The opener set company, period, states and the query itself.
    bool editar_frete = false;
    // The current print run prints (otherwise it previews).
    bool Imprimir = false;
    // Title data of the current run, as the title dialog gave them back.
    QString objeto_custo, observacao, objeto_custo_receber, especie_cobranca_receber, observacao_receber,
        empenho_receber, empenho_pagar;
    QDate vencimento_pagar, vencimento_receber;

    // Reads the company, its freight parameters and the list (unless the
    // opener set them), and the commands for the current bill.
    void FormShow(QObject* sender) override;
    // Re-reads the list for the chosen company, states and period.
    void FiltrarTipo();
    // Deletes the selected bills, all of them or none.
    void ExcluirFretes();
    // The server generation of each selected bill's titles (modo 0: printing,
    // which then marks the bill printed; 1: release for issue). Stops before a
    // bill of a company without the freight-title supplier.
    void GeraNotasFrete(int modo);
    // The current bill as the list read it (situation, release, CT-e state):
    // empty while it still stands so, else the refusal naming it.
    QString FreteAlterado(const QString& quando);
    // The title dialog when due and the checks of what it gave back; false
    // when the operation stops (the messages were shown).
    bool VerificaDadosTitulo();

    // New, change and delete, by the sender.
    void B_NovoClick(QObject* sender);
    // Issue and print (B_Print), or preview (any other sender).
    void B_PrintClick(QObject* sender) override;
    void B_CancelaClick();
    void B_LiberaClick();
    void b_liberar_emissaoClick();
    // A new load manifest for the current bill.
    void SpeedButton1Click();
    // Prints the current bill's manifests and marks them printed.
    void SpeedButton2Click();

    // The commands for the current bill.
    void Q_FretesAfterScroll();
    void DBGrid1DrawColumnCell(ui::GridCell& cell);
    // The selected bills, in selection order (the current one when none is marked).
    QList<db::Bookmark> Selecionados() const;
    bool temSelecao() const;

    db::Query Q_Fretes, Q_Empresa, Q_Parametros, Q_Verifica_Coligada, Q_Terceiros, Q_PropriedadeRural;
    db::UpdateSQL upd_Fretes{QStringLiteral("upd_Fretes")};
    db::DataSource DS_Fretes{QStringLiteral("DS_Fretes"), &Q_Fretes};
    db::DataSource DS_Empresa{QStringLiteral("DS_Empresa"), &Q_Empresa};
    print::RDprint RDprint1{QStringLiteral("RDprint1")};
    print::RDprint RDprint{QStringLiteral("RDprint")};

    ui::DataGrid* DBGrid1 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::DateEdit *ZozazoDateTimeEdit1 = nullptr, *ZozazoDateTimeEdit2 = nullptr;
    QCheckBox *cbPendentes = nullptr, *cbImpressos = nullptr, *cbCancelados = nullptr;
    ui::SpeedButton *B_Visualiza = nullptr, *B_Cancela = nullptr, *B_Libera = nullptr, *SpeedButton1 = nullptr,
                    *SpeedButton2 = nullptr, *b_liberar_emissao = nullptr;

    // The selected company (0 while none).
    int empresa() const;

protected:
    // The standard layout of the selected bills on RDprint1.
    void ImprimeFretes(const QList<db::Bookmark>& fretes);
    // The manifest layout of the current bill on RDprint; the manifests whose
    // invoices went on paper become printed.
    void ImprimeManifesto();
    // Marks the manifests printed (id, state read), all or none.
    void marcaManifestosImpressos(const QList<std::pair<QVariant, QVariant>>& impressos);

private:
    void montaTela();
    void abreParametros();
    void abreVerificacoes();
    // Runs one server routine of the package for a bill, in its own block.
    void executaPacote(const QString& rotina, const QVariant& idFrete);
    fretectrc::Botoes botoes_;
    fretectrc::CasoTitulo casoTitulo_;
    int incluiTituloPagar_ = 0;
};

// The list's form variable (the customer layouts of the form receive its address).
extern TF_Fretes_CTRC* F_Fretes_CTRC;

// Signature of a customer freight-bill layout export.
using LayoutFreteCtrcFn = void (*)(TF_Fretes_CTRC** forma);

} // namespace zelta
