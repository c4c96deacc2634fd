#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/Query.h"

#include <QPointer>

class QLabel;

namespace zelta::ui {
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class PageControl;
class SpeedButton;
class TabSheet;
}

namespace zelta {

class TF_Titulo_Pagar;

// "Título Pagar Detalhe": the record editor of one payable title, the current
// row of the list's Q_TituloPagar. The list creates it with itself as owner
// and shows it again for every title: every show rebuilds the window's mode
// from the row and every close restores the neutral state, so nothing of one
// title leaks into the next.
class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar* lista);

    // Cost lines of the title and the title's totals.
    db::Query Q_Custo_Titulo_Pagar;
    db::Query Q_Total;

    // Header.
    ui::DBRadioGroup* RG_Origem = nullptr;
    ui::DBEdit *DBEdit13 = nullptr, *DBEdit20 = nullptr, *DBEdit15 = nullptr, *DBEdit1 = nullptr, *DBEdit2 = nullptr,
               *DBEdit18 = nullptr, *dbdtDocumento = nullptr, *DBEditChave = nullptr;
    ui::SpeedButton *B_Local = nullptr, *b_Empresa = nullptr, *B_Especie = nullptr, *b_Fornecedor = nullptr,
                    *B_Contrato = nullptr, *b_Matricula = nullptr;
    ui::DBText *DBText32 = nullptr;
    // Pages.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *tbFavorecido = nullptr, *TabSheet4 = nullptr,
                 *TabSheet3 = nullptr, *TabSheet5 = nullptr, *tabAnexos = nullptr, *TabSheet6 = nullptr,
                 *TabSheet7 = nullptr, *tbs_Conversao = nullptr, *tabTitulosAdiantamento = nullptr,
                 *tbHistoricoCancelamentoBaixa = nullptr, *tbsHistoricoAprovacao = nullptr;
    // Documento page.
    QLabel* Label6 = nullptr;
    ui::DBDateEdit *DBDateEdit1 = nullptr, *DBDateEdit2 = nullptr, *DBDateEdit3 = nullptr, *DBDateEdit4 = nullptr;
    ui::DBEdit *DBEdit4 = nullptr, *DBEdit7 = nullptr, *dbMultaPerc = nullptr, *DBEdit8 = nullptr, *dbMoraPerc = nullptr,
               *DBEdit9 = nullptr, *DBEdit12 = nullptr, *dbEdtTaxaBoleto = nullptr, *ZozazoDBCalcEdit4 = nullptr,
               *DBEdit16 = nullptr, *DBEdit10 = nullptr, *DBEdit11 = nullptr, *DBEdit14 = nullptr;
    ui::DBComboBox* DBComboBox1 = nullptr;
    ui::SpeedButton *b_indice = nullptr, *b_Banco = nullptr, *b_parcela = nullptr;
    ui::DBMemo *edmObservacao = nullptr, *edmObservacaoPagEletronico = nullptr;

    int oldOrigem = 0;
    QString sql_baixa;
    int gerou_parcela = 0;
    bool aprovacao = false;
    bool v_nota_entrada_fechado = false;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;
    bool AtivaOuDesativa = false;
    bool AdiantamentoFornecedorDetalhe = false;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;

    // Shows the current row without putting it in edit (a blocked title).
    void MostraBloqueado();
    // Saves the list's row without a transaction of its own (goods returns).
    void Gravar(db::Query& query);
    void AtivaDesativaControle();
    // Origin choices by position, following the two layouts of the group.
    void AjustaItensOrigem();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    // The title's cost distribution and its check; they arrive with the distribution page.
    void GeraCustoTituloPagar();
    void Verifica_Rateio();
    void DefineLocalCobrancaUsuario();
    // "Empresa não permitida!" for a company the user may not work with.
    void VerificaEmpresaPermitida(ui::DBEdit* edit);

    // Field exits and lookups.
    void DBEdit20Exit();
    void DBEdit13Exit();
    void DBEdit15Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit10Exit();
    void DBDateEdit2Exit();
    void DBDateEdit3Exit();
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void b_BancoClick();
    void b_parcelaClick();
    // Entering a page: the distribution is regenerated, the origin choices checked again.
    void PageControl1Change();

    // A typed title number with accents and symbols replaced.
    static QString LimpaNumeroTitulo(const QString& numero);

private:
    void MontaTela();
    void ModoDaAprovacao();
    // Collection-place rules of the integrated billing method ("METODO_C").
    void RegraM4();
    void RestauraNeutro();
    bool Edita() const;
    bool TemNotaEntrada() const;
    void NaoDisponivel();
    TF_Titulo_Pagar* lista_;
};

} // namespace zelta
