#pragma once
// "Detalhes da Nota Fiscal de Saída Manual": one stand-alone outgoing note,
// edited in place on the browser's row. Its header and tabs, the category's
// panels, closing and reopening, the lookups of the header fields and the
// referenced note and coupon, the note's titles, containers and referenced
// documents.
#include "frame/C_DetailGrid2.h"
#include "invoices/U_Nota_Avulsa.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QLabel;
class QFrame;

namespace zelta::ui {
class DataGrid;
class DBEdit;
class DBText;
class DBMemo;
class DBCheckBox;
class DBRadioGroup;
class DBLookupComboBox;
class PageControl;
class TabSheet;
class SpeedButton;
class MenuItem;
} // namespace zelta::ui

namespace zelta {

class TF_Titulo_Receber_Novo;
class TF_Nota_Avulsa_Detalhe_Item;
class TF_Nota_Avulsa_Detalhe_Tributacao;
class TF_Nota_Avulsa_Detalhe_Container;

class TF_Nota_Avulsa_Detalhe : public TF_DetailGrid2, public IDetalheNotaAvulsa {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa* browser);
    ~TF_Nota_Avulsa_Detalhe() override;

    // IDetalheNotaAvulsa
    TF_DetailGrid2& editor() override { return *this; }
    void HabilitaControles(bool habilitar) override;
    void HabilitaMenus(bool habilitar) override;
    void HabilitaTransferencia() override;
    EstadoDetalheNotaAvulsa EstadoParaGravacao() override;
    bool ReabreTributacao(const QVariant& nota) override;
    void FocaCampo(const QString& campo, bool primeiraAba) override;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_NovoClick(QObject* sender) override;

    // The category's panels, tabs and flags.
    void AplicaCategoria();
    void CategoriaEnter();
    void CategoriaExit();
    // Species or series left: the number follows (controlled numbering only).
    void RenumeraNota();
    // Close ("Fec&har") or reopen ("&Reabrir").
    void b_conferir_notaClick();
    // On (true) or off: the header and tabs, the close button's caption.
    void AtivaDesativaTela(bool status);
    void habilita_campos_transportadora();
    // Cancels a note whose NF-e is transmitted outside the system.
    void B_CancelaClick();
    void PageControl1Changing(bool& permite);
    void PageControl1Change();
    // The category of the note transmits its NF-e outside the system.
    bool NFeTrasmitidaForaSistema();
    // Saves (the base Grava) and puts the row back in edit mode.
    void GravaEContinua();

    // Lookups of the header (F3 presses them under each one's condition).
    void b_clienteClick();
    void b_propriedadeClick();
    void b_pedidoClick();
    void b_categoriaClick();
    void b_condicaoClick();
    void b_especieCobrancaClick();
    void b_indiceClick();
    void b_transportadoraClick();
    void b_portoClick();
    void b_atividadeClick();
    void b_pesagemClick();
    void b_pdvClick();
    void b_notaReferenciadaClick();
    void btnPesquisaCupomClick();
    // Exits of the header fields.
    void ClienteExit();
    void PropriedadeExit();
    void PedidoExit();
    void CondicaoExit();
    void EspecieCobrancaExit();
    void IndiceExit();
    void TransportadoraExit();
    void PortoExit();
    void AtividadeExit();
    void PesagemEnter();
    void PesagemExit();
    void PdvExit();
    void NotaReferenciadaExit();
    void CupomKeyPress(QChar key);
    void CupomExit();

    // Titles.
    void AbreTitulos();
    void b_add_tituloClick();
    void b_modifica_tituloClick();
    void b_exclui_tituloClick();
    void Total_Titulo();
    void PreencheTituloNota(db::DataSet& titulo);
    // Items: the buttons open the item form, whose commit hook shares the
    // discounts, reads the items again and recomputes totals and taxation.
    void AbreItens();
    void b_add_itemClick(ui::SpeedButton* botao);
    void AposItem();
    void Q_ItemNewRecord(db::DataSet& d);
    // The checks before a line is posted; aborts after the message.
    void Q_ItemBeforePost(db::DataSet& d);
    void Q_ItemAfterPost();
    // A fuel nature of operation needs a product with the fuel agency's code,
    // which the line then carries with the note's state (aborts after its message).
    void itemCombustivel(db::DataSet& d);
    void RateiaDesconto();
    void Calcula_Valores();
    // Regenerates the taxation on the server (asking first, without NF-e, when
    // the note has none and `reprocesso` is 1) and reads it again.
    // Without `podePerguntar` (inside the item's save) a reprocessing that
    // needs the clerk's Yes is left for after the commit (reprocessaPendente_).
    void GerarTributacaoNota(int reprocesso, bool podePerguntar = true);
    void b_ReprocessaTributacaoClick();
    // Manual taxation: the note saved, then the taxation dialog on the row.
    void montaTributacao();
    void B_TributacaoClick(ui::SpeedButton* botao);
    void Q_TributacaoNewRecord(db::DataSet& d);
    // The checks before a taxation row is posted; aborts after the message.
    void Q_TributacaoBeforePost(db::DataSet& d);
    void HabilitaBotoesTributacao();
    // The container dialog on the container list (the note saved first).
    void B_ContainerClick(ui::SpeedButton* botao);
    // The refusal of a nature of operation for the note (empty: accepted); its name in `nome`.
    QString RecusaNaturezaNota(const QVariant& natureza, QString* nome = nullptr);
    // Containers and referenced documents.
    void AbreContainers();
    void Q_ContainerBeforePost(db::DataSet& d);
    void AbreDocumentos();
    void bExcluiDocumentosReferenciadosClick();
    // The referenced-documents dialog for the stored note, then the list read again.
    void bAdicionaDocumentosReferenciadosClick();

    TF_Nota_Avulsa& browser;
    db::Query& nota;

    db::Query Q_Parametros, Q_Modalidade_Frete, Q_Item, Q_Tributacao, Q_Divergencia, Q_Titulo_Receber, Q_Container,
        Q_NotaSaidaDocumentos;
    db::UpdateSQL Upd_Item{QStringLiteral("Upd_Item_Servico")};
    db::UpdateSQL Upd_Tributacao{QStringLiteral("Upd_Tributacao")};
    db::UpdateSQL Upd_Container{QStringLiteral("Upd_Container")};
    db::DataSource DS_Modalidade_Frete{QStringLiteral("DS_Modalidade_Frete"), &Q_Modalidade_Frete};
    db::DataSource DS_Item{QStringLiteral("DS_Item"), &Q_Item};
    db::DataSource DS_Tributacao{QStringLiteral("DS_Tributacao"), &Q_Tributacao};
    db::DataSource DS_Divergencia{QStringLiteral("DS_Divergencia"), &Q_Divergencia};
    db::DataSource DS_Titulo_Receber{QStringLiteral("DS_Titulo_Receber"), &Q_Titulo_Receber};
    db::DataSource DS_Container{QStringLiteral("DS_Container"), &Q_Container};
    db::DataSource DS_NotaSaidaDocumentos{QStringLiteral("DS_NotaSaidaDocumentos"), &Q_NotaSaidaDocumentos};

    QFrame* pnlCabecalho = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *tsCorpo = nullptr, *tsTransporte = nullptr, *tsItens = nullptr, *tsTitulos = nullptr,
                 *tsTributacao = nullptr, *tsDivergencias = nullptr, *tsDocumentos = nullptr, *tsContainer = nullptr;
    QWidget *pnlCupom = nullptr, *pnlNotaReferenciada = nullptr, *pnlPorto = nullptr, *pnlAtividade = nullptr,
            *pnlPedido = nullptr, *pnlPropriedade = nullptr;
    ui::DBEdit *edCliente = nullptr, *edPropriedade = nullptr, *edNota = nullptr, *edComplemento = nullptr,
               *edEspecie = nullptr, *edSerie = nullptr, *edCategoria = nullptr, *edPedido = nullptr,
               *edChave = nullptr, *edAtividade = nullptr, *edIndice = nullptr, *edCondicao = nullptr,
               *edEspecieCobranca = nullptr, *edSelo = nullptr, *edDespesas = nullptr, *edTransportadora = nullptr,
               *edPesagem = nullptr, *edPlaca = nullptr, *edUfPlaca = nullptr, *edEspecieVolumes = nullptr,
               *edVolumes = nullptr, *edPesoLiquido = nullptr, *edPesoBruto = nullptr, *edPorto = nullptr,
               *edPdv = nullptr, *edCupom = nullptr, *edDataCupom = nullptr, *edEspecieRef = nullptr,
               *edSerieRef = nullptr, *edNotaRef = nullptr, *edDesconto = nullptr;
    QLabel *lblComplemento = nullptr, *lblSelo = nullptr, *lblDesconto = nullptr;
    ui::DBMemo *mmObservacoes = nullptr, *mmAdicionais = nullptr;
    ui::DBCheckBox* ckNotaManual = nullptr;
    ui::DBRadioGroup* rgFinalidade = nullptr;
    ui::DBLookupComboBox* cbTipoFrete = nullptr;
    ui::SpeedButton *b_cliente = nullptr, *b_propriedade = nullptr, *b_pedido = nullptr, *b_categoria = nullptr,
                    *b_condicao = nullptr, *b_especieCobranca = nullptr, *b_indice = nullptr,
                    *b_transportadora = nullptr, *b_porto = nullptr, *b_atividade = nullptr, *b_pesagem = nullptr,
                    *b_pdv = nullptr, *b_notaReferenciada = nullptr, *btnPesquisaCupom = nullptr;
    ui::SpeedButton *b_conferir_nota = nullptr, *B_Cancela = nullptr;
    ui::MenuItem* Fechar1 = nullptr;
    ui::DataGrid *gridItens = nullptr, *gridTitulos = nullptr, *gridTributacao = nullptr, *gridDivergencias = nullptr,
                 *gridContainer = nullptr, *gridDocumentos = nullptr;
    ui::SpeedButton *b_add_item = nullptr, *b_modifica_item = nullptr, *b_exclui_item = nullptr,
                    *b_add_titulo = nullptr, *b_modifica_titulo = nullptr, *b_exclui_titulo = nullptr,
                    *b_ReprocessaTributacao = nullptr, *b_AddContainer = nullptr, *b_ModificaContainer = nullptr,
                    *b_ExcluiContainer = nullptr, *bAdicionaDocumentosReferenciados = nullptr,
                    *bExcluiDocumentosReferenciados = nullptr, *B_Adiciona_Trib = nullptr, *B_Modifica_Trib = nullptr,
                    *B_Exclui_Trib = nullptr;

    double OldCategoria = 0, NewCategoria = 0, pesagemAnterior = 0;
    QString serie_inicial, especie_inicial;
    double nota_inicial = 0;
    int utiliza_nfe = 0, tipo_ambiente = 0, valida_cfop = 0;
    // The item's save left the reprocessing question for after its commit.
    bool reprocessaPendente_ = false;
    double NOTA_SERVICO_ELETRONICA = 0, NFE_PRODUTOR_RURAL = 0, NFE_transferencia_icms = 0;
    int vObrigatorioTituloReceber = 0, vCategoria = 0;
    // The receivables browse a title is added or changed through (tests reach it).
    TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;
    // The item form, owned by the detail and shared by every line it opens.
    TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item = nullptr;
    TF_Nota_Avulsa_Detalhe_Tributacao* F_Nota_Avulsa_Detalhe_Tributacao = nullptr;
    TF_Nota_Avulsa_Detalhe_Container* F_Nota_Avulsa_Detalhe_Container = nullptr;
    bool gravou = false;

private:
    void montaTela();
    void montaCabecalho(db::DataSource* fonte);
    void montaCorpo(db::DataSource* fonte);
    void montaTransporte(db::DataSource* fonte);
    void montaAbas();
    void ligaEventos();
    void ligaPesquisas();
    void montaTitulos();
    void montaItens();
    bool editando() const;
    db::Field& campo(const char* nome);
    QVariant daCategoria(const QString& colunas, const char* coluna);
    void recordaNumero();
    void controlaNumeracao(bool foraDoSistema);
    void mostraCancela();
    void limpaCupom();
    void preencheReferencia(const QVariant& idNotaFiscal);
    void abreTituloReceber(const QVariant& chave, bool novo);
};

// Registers the detail with the browser (the library's start-up calls it).
void RegistraDetalheNotaAvulsaPadrao();

} // namespace zelta
