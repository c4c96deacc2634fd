// Billed-invoices browser, the list: the load's invoices with their flags,
// what showing the window does by the company's branch and configuration,
// the buttons' states per invoice, the colours of the situations, and the
// rules of an invoice added or changed by hand.
#include "billing/U_Nota_Faturada.h"

#include "billing/U_AtualizaObservacaoNota.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada_CTRC.h"
#include "billing/U_Nota_Fiscal_Cancela.h"
#include "frame/C_DetailGridBase.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_GerarFrete.h"
#include "frame/Indisponivel.h"
#include "frame/TitulosReceberNota.h"
#include "billing/U_Gera_Nota_Saida.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <utility>

namespace zelta {

namespace {

// Stand-alone invoices (origin "M") are left out; an invoice without an
// origin is a billed one. Lookups are outer joins: a missing customer,
// category or employee row never hides an invoice of the load.
const char* const kSqlNotaFiscal = R"(select /*PRG#4492*/ * from(
SELECT DISTINCT pedido.numero_pedido, nvl(pedido.mercado,'I') tipo_mercado, nota_saida.*,
       substr(zelta_ven.codigo_natureza(nota_saida.sequencial_nota_saida),1,20) codigo_natureza_operacao,
       substr(zelta_ven.descricao_natureza(nota_saida.sequencial_nota_saida),1,20) descricao_natureza_operacao,
       categoria_pedido.descricao descricao_categoria, categoria_pedido.operacao operacao_pedido,
       categoria_pedido.serie serie_categoria, categoria_pedido.especie especie_categoria,
       categoria_pedido.gera_doc_sem_validade_fiscal,
       transportadora.razao_social razao_social_transportadora, cliente.razao_social, cliente.nome_fantazia,
       decode(nota_saida.situacao,'G','Gerada','I','Impressa','C','Cancelada','R','Denegada','') descricao_situacao,
       decode(especie_cobranca.tipo,'CO','Sim','Não') boleto,
       decode(especie_cobranca.tipo,'CA','Sim','Não') duplicata,
       count(1) over() linha, MAX(nota_saida.nota_saida) over() maior_nota,
       funcionario.alterar_nota_saida,
       pais.codigo_pais, zelta.so_numero(empresa.cgc) cnpj, empresa.razao_social razao_social_empresa, empresa.sif,
       nvl((select count(1)
              from zelta_fin.relacionamento_titulo_receber rt, zelta_fin.titulo_receber tr
             where tr.sequencial_titulo_receber = rt.sequencial_titulo_receber
               and rt.sequencial_nota_saida = nota_saida.sequencial_nota_saida
               and rt.sequencial_pedido = nota_saida.sequencial_pedido), 0) existe_titulo
  FROM zelta_mat.nota_saida nota_saida
  LEFT JOIN zelta_ven.transportadora transportadora ON transportadora.codigo_transportadora = nota_saida.sequencial_transportadora
  LEFT JOIN zelta_ven.pedido pedido ON pedido.sequencial_pedido = nota_saida.sequencial_pedido
  LEFT JOIN zelta_fin.especie_cobranca especie_cobranca ON especie_cobranca.id_especie_cobranca = pedido.id_especie_cobranca
  LEFT JOIN zelta_fin.cliente cliente ON cliente.codigo_cliente = nota_saida.codigo_cliente
  LEFT JOIN zelta_ven.categoria_pedido categoria_pedido
         ON categoria_pedido.sequencial_categoria_pedido = nota_saida.sequencial_categoria_pedido
  LEFT JOIN zelta_rh.funcionario funcionario ON funcionario.username = user
  LEFT JOIN zelta_fis.empresa empresa ON empresa.codigo_empresa = nota_saida.codigo_empresa
  LEFT JOIN zelta_fis.pais pais ON pais.id_pais = empresa.id_pais
 WHERE nota_saida.sequencial_romaneio = :romaneio
   AND nota_saida.sequencial_romaneio > 0
   AND nota_saida.sequencial_nota_saida > 0
   AND nvl(nota_saida.origem, 'A') <> 'M'
) order by nota_saida)";

// These columns are written by both the update and the insert of Upd_Nota_Fiscal; a name added
// here enters both statements and must exist in NOTA_SAIDA, not just in the joined list. The
// invoice number is absent, so an update leaves it as it is. The two dates are added apart because
// they need TRUNC.
const char* const kUpdColunas[] = {
    "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "TOTAL_PRODUTOS", "VALOR_TOTAL", "QUANTIDADE_VOLUMES",
    "ESPECIE_VOLUMES", "MARCA", "SITUACAO", "SEQUENCIAL_ROMANEIO", "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_CLIENTE",
    "SEQUENCIAL_TRANSPORTADORA", "TIPO_FRETE", "FRETE", "OBSERVACOES", "SEQUENCIAL_CATEGORIA_PEDIDO", "OBSERVACOES_CORPO",
    "SELO_FISCAL", "SEQUENCIAL_CONDICAO_PAGAMENTO", "ALIQUOTA_FRETE", "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO",
    "SELO_FISCAL_SERIE"};

// The category, fiscal seal and emission date take typing; the rest is read-only.
const ui::ColumnSpec kColunas[] = {
    {"colPedido", "NUMERO_PEDIDO", "Pedido", 70, true},
    {"colCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 65, false},
    {"colNotaFiscal", "NOTA_SAIDA", "Nota Fiscal", 75, true},
    {"colCliente", "CODIGO_CLIENTE", "Cliente", 60, true},
    {"colRazaoSocial", "RAZAO_SOCIAL", "Razão Social", 225, true},
    {"colFantasia", "NOME_FANTAZIA", "Fantasia", 0, true},
    {"colValor", "VALOR_TOTAL", "Valor", 90, true},
    {"colSituacao", "DESCRICAO_SITUACAO", "Situação", 75, true},
    {"colBoleto", "BOLETO", "Boleto", 50, true},
    {"colDuplicata", "DUPLICATA", "Duplicata", 60, true},
    {"colSeloFiscal", "SELO_FISCAL_NUMERO", "Selo Fiscal", 70, false},
    {"colSeloDigito", "SELO_FISCAL_DIGITO", "Díg.", 30, false},
    {"colSeloSerie", "SELO_FISCAL_SERIE", "Serie", 40, false},
    {"colEmissao", "DATA_EMISSAO", "Emissão", 80, false},
};

// A column the query does not have reads as empty text instead of raising an error, so comparisons
// with a code simply come out false.
QString texto(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// As with texto, a missing column is no error: it reads as 0, and a flag tested with "== 1" counts
// as off.
double numero(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asFloat() : 0;
}

// A column of width 0 is hidden, as the grid shows no empty column.
void largura(ui::GridColumn* c, int w) {
    // The width is set only for a visible column, so the 0 that means "hidden" does not reach
    // setWidth.
    c->setVisible(w > 0);
    if (w > 0) c->setWidth(w);
}

// The fiscal seal is one thing in three columns: its number, digit and
// series are shown together, where the company uses seals.
void mostraSelo(ui::DataGrid* grade, bool usa) {
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // braces after it are converted to that type. Without it the loop does not compile.
    for (const auto& [nome, w] : {std::pair{"colSeloFiscal", 70}, {"colSeloDigito", 30}, {"colSeloSerie", 40}})
        largura(grade->column(QString::fromLatin1(nome)), usa ? w : 0);
}

// A hidden button is also shrunk to width 1. The width passed in must fit the longest caption the
// button can carry, since it is fixed.
void mostra(ui::SpeedButton* b, bool visivel, int largura) {
    b->setVisible(visivel);
    b->setFixedWidth(visivel ? largura : 1);
}

} // namespace

// Builds the window once, in an order that counts: queries and update statements, then grid and
// footer, then the buttons, and last the popup menu, whose entries copy the button pointers and so
// need the buttons to exist already.
void TF_Nota_Faturada::montaTela() {
    setObjectName(QStringLiteral("F_Nota_Faturada"));
    setCaption(QStringLiteral("Notas Faturadas"));
    MainTable = &Q_Nota_Fiscal;
    Q_Nota_Fiscal.sql().setText(QString::fromUtf8(kSqlNotaFiscal));
    QStringList sets, colunas, valores;
    // For MARCA the three lists receive "  MARCA = :MARCA", "MARCA" and ":MARCA". Columns and
    // values grow in step, which keeps the insert's two lists aligned.
    for (const char* c : kUpdColunas) {
        const QString coluna = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = :%1").arg(coluna);
        colunas << coluna;
        valores << u':' + coluna;
    }
    // TRUNC drops the time of day, so both dates are stored as whole days whatever the fields
    // hold.
    sets << QStringLiteral("  DATA_SAIDA = TRUNC(:DATA_SAIDA)") << QStringLiteral("  DATA_EMISSAO = TRUNC(:DATA_EMISSAO)");
    // The OLD_ parameter finds the row by the key as it was read, so an edit of the key field
    // cannot redirect the update to another invoice.
    Upd_Nota_Fiscal.modifySQL().setText(QStringLiteral("update ZELTA_MAT.NOTA_SAIDA set\n") + sets.join(QStringLiteral(",\n")) +
                                        QStringLiteral("\nwhere SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    // Unlike the update, the insert writes the key and the invoice number, which
    // Q_Nota_FiscalAfterInsert or the clerk supplies.
    Upd_Nota_Fiscal.insertSQL().setText(
        QStringLiteral("insert into ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, DATA_SAIDA, DATA_EMISSAO, %1)\n"
                       "values (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA, TRUNC(:DATA_SAIDA), TRUNC(:DATA_EMISSAO), %2)")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    Upd_Nota_Fiscal.deleteSQL().setText(
        QStringLiteral("delete from ZELTA_MAT.NOTA_SAIDA where SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    // With cached updates a post changes only memory. The database is written when
    // Q_Nota_FiscalAfterPost applies the cache through Upd_Nota_Fiscal.
    Q_Nota_Fiscal.setCachedUpdates(true);
    Q_Nota_Fiscal.setUpdateObject(&Upd_Nota_Fiscal);
    Q_Nota_Fiscal.setKeyFields(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // The events form the life of a row: scrolling sets the buttons, an insert fills the defaults,
    // the check before a post may refuse it, and the step after a post writes it.
    Q_Nota_Fiscal.afterScroll = [this](db::DataSet& ds) { Q_Nota_FiscalAfterScroll(ds); };
    Q_Nota_Fiscal.afterInsert = [this](db::DataSet& ds) { Q_Nota_FiscalAfterInsert(ds); };
    Q_Nota_Fiscal.beforePost = [this](db::DataSet& ds) { Q_Nota_FiscalBeforePost(ds); };
    Q_Nota_Fiscal.afterPost = [this](db::DataSet& ds) { Q_Nota_FiscalAfterPost(ds); };
    // The value kinds are set at each opening because Ativa_Query closes and reopens the list
    // after nearly every action.
    Q_Nota_Fiscal.afterOpen = [](db::DataSet& ds) {
        ui::setValueKinds(ds, {{"VALOR_TOTAL", ui::ValueKind::Money},
                               {"FRETE", ui::ValueKind::Money},
                               {"QUANTIDADE_VOLUMES", ui::ValueKind::Quantity},
                               {"PESO_BRUTO", ui::ValueKind::Weight},
                               {"PESO_LIQUIDO", ui::ValueKind::Weight},
                               {"TOTAL_PRODUTOS", ui::ValueKind::Money}});
    };

    // Cancelled and denied invoices stay in the list but not in the total. An invoice with no
    // situation is left out as well, since NOT IN is not true for a null.
    Q_Total.sql().setText(QStringLiteral("SELECT /*PRG#4492*/ sum(nota_saida.valor_total) valor_total FROM zelta_mat.nota_saida "
                                         " WHERE nota_saida.sequencial_romaneio = :romaneio "
                                         "   AND nota_saida.situacao NOT IN ('C', 'R') AND nota_saida.sequencial_nota_saida > 0"));
    // The weight is summed from the invoice items, with the same situations left out as in the
    // total. NVL turns the null sum of a load without items into 0.
    Q_Peso_Romaneio.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ NVL(SUM(i.peso),0) peso FROM zelta_ven.item_saida_produto i, zelta_mat.nota_saida n "
        " WHERE n.sequencial_nota_saida = i.sequencial_nota_saida AND n.sequencial_romaneio = :sequencial_romaneio "
        "   AND n.situacao NOT IN ('C', 'R')"));
    Q_ItemPedidoLote.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ COUNT(1) QUANTIDADE FROM zelta_ven.item_pedido_lote l, zelta_ven.item_pedido i, zelta_ven.pedido p "
        " WHERE i.sequencial_item_pedido = l.sequencial_item_pedido AND p.sequencial_pedido = i.sequencial_pedido "
        "   AND p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    // Counts the load's orders whose representative has commission type 3.
    Q_VerificaMarchant.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ COUNT(1) QUANTIDADE FROM zelta_ven.pedido p, zelta_ven.representante r "
        " WHERE r.codigo_representante = p.codigo_representante AND p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO "
        "   AND r.ID_TIPO_COMISSAO = 3"));
    // Gives 1 when the load is marked 'C' for distribution and 0 otherwise, since the load number
    // is matched directly.
    Q_VerificaDistribuicao.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ COUNT(1) QUANTIDADE FROM zelta_ven.romaneio WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO "
        "   AND DISTRIBUIR = 'C'"));
    // Counts only batches that are both marked as distributed and tied to an invoice item.
    // AplicaRamo and the scroll handler read 0 as "nothing distributed yet" and then leave adding
    // invoices open.
    Q_Distribuido.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ COUNT(1) QUANTIDADE FROM zelta_ven.item_pedido_lote l, zelta_ven.item_pedido i, zelta_ven.pedido p "
        " WHERE i.sequencial_item_pedido = l.sequencial_item_pedido AND p.sequencial_pedido = i.sequencial_pedido "
        "   AND p.sequencial_romaneio = :sequencial_romaneio AND l.distribuido = 1 AND l.id_item_saida_produto IS NOT NULL"));
    // Any row means that the order already has a cancelled or denied invoice; the scroll handler
    // then keeps the delete button off for its generated one.
    Q_VerificaBExcluir.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ sequencial_nota_saida FROM zelta_mat.nota_saida WHERE sequencial_pedido = :sequencial_pedido "
        "   AND situacao IN ('C', 'R')"));
    // Returns the load only when its carrier's tax number equals that of a company of branch TRAN.
    // Both numbers pass through zelta.so_numero so that they compare in one form. A row makes
    // AplicaRamo show the freight button.
    Q_Romaneio.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ r.sequencial_romaneio FROM zelta_ven.romaneio r, zelta_ven.transportadora t, zelta_fis.empresa e "
        " WHERE r.sequencial_romaneio = :sequencial_romaneio AND t.codigo_transportadora = r.sequencial_transportadora "
        "   AND zelta.so_numero(NVL(t.cgc, t.cnpj_cpf)) = zelta.so_numero(e.cgc) AND UPPER(e.ramo_atividade) = 'TRAN'"));
    // Lists the load's valid invoices that have no freight bill yet. Empty gives the caption
    // "CTRC", any row gives "Gerar CTRC".
    Q_VerificaFreteCTRC.sql().setText(QStringLiteral(
        "SELECT /*PRG#4492*/ n.sequencial_nota_saida FROM zelta_mat.nota_saida n WHERE n.sequencial_romaneio = :sequencial_romaneio "
        "   AND n.situacao NOT IN ('C', 'R') "
        "   AND NOT EXISTS (SELECT 1 FROM zelta_pec.frete_ctrc f WHERE f.sequencial_nota_saida = n.sequencial_nota_saida)"));

    // The list base form's own buttons are not used here.
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print}) mostra(b, false, 1);
    for (ui::MenuItem* m : {Novo1, Altera1, Exclui1, Filtro1, Imprime1}) {
        m->setEnabled(false);
        m->setVisible(false);
    }

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    // Multiple selection is what the print, release and freight actions build on: LeSelecao and
    // PedidoFrete both walk the selected bookmarks.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_Nota_Fiscal);
    DBGrid1->addColumns(kColunas);
    // A note gets its number when it is printed; until then the column stays blank, not "0".
    DBGrid1->columnByField(QStringLiteral("NOTA_SAIDA"))->setDisplayFormat(QStringLiteral("#"));
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) { DBGrid1DrawColumnCell(cell); };
    DBGrid1->openWithButton(b_modifica);
    LigaCliqueTitulo(DBGrid1);
    Grid = DBGrid1;
    ClientLayout()->addWidget(DBGrid1, 1);

    auto* rodape = new QFrame(this);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    auto* linha = new QHBoxLayout(rodape);
    // Count and total are plain labels that the code must fill after a reload, while the weight
    // below is bound to its query and follows CalculaPeso by itself.
    Label3 = new QLabel(rodape);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(rodape);
    Label4->setObjectName(QStringLiteral("Label4"));
    DBText1 = new ui::DBText(QStringLiteral("DBText1"), rodape);
    DBText1->setDataSource(&DS_Peso_Romaneio);
    DBText1->setDataField(QStringLiteral("PESO"));
    linha->addWidget(new QLabel(QStringLiteral("Notas:"), rodape));
    linha->addWidget(Label3);
    linha->addWidget(new QLabel(QStringLiteral("Total:"), rodape));
    linha->addWidget(Label4);
    linha->addWidget(new QLabel(QStringLiteral("Peso:"), rodape));
    linha->addWidget(DBText1);
    linha->addStretch(1);
    // The legend of the situations in their colours.
    const std::pair<const char*, QColor> legenda[] = {{"Gerada", QColor(Qt::darkGreen)},
                                                      {"Impressa", QColor(Qt::black)},
                                                      {"Cancelada", QColor(Qt::gray)},
                                                      {"Denegada", QColor(0xA59E1D)}};
    // These colours repeat the ones DBGrid1DrawColumnCell gives the rows; a change in one place
    // must be made in the other, or the legend misleads.
    for (const auto& [nome, cor] : legenda) {
        auto* l = new QLabel(QString::fromLatin1(nome), rodape);
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cor.name()));
        linha->addWidget(l);
    }
    ClientLayout()->addWidget(rodape);

    b_imprime_nota = AdicionaBotao(QStringLiteral("b_imprime_nota"), QStringLiteral("&Nota Fiscal"));
    b_imprime_boleto = AdicionaBotao(QStringLiteral("b_imprime_boleto"), QStringLiteral("&Boleto"));
    b_imprime_duplicata = AdicionaBotao(QStringLiteral("b_imprime_duplicata"), QStringLiteral("&Duplicata"));
    SpeedButton1 = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("Liberar Notas"));
    b_Selecionar = AdicionaBotao(QStringLiteral("b_Selecionar"), QStringLiteral("Selecionar &Todos"));
    b_volumes = AdicionaBotao(QStringLiteral("b_volumes"), QStringLiteral("&Alterar Volumes"));
    b_Exportacao_Frete = AdicionaBotao(QStringLiteral("b_Exportacao_Frete"), QStringLiteral("CTRC"));
    SpeedButton2 = AdicionaBotao(QStringLiteral("SpeedButton2"), QStringLiteral("Alterar Obs"));
    b_ordem_entrega = AdicionaBotao(QStringLiteral("b_ordem_entrega"), QStringLiteral("&Ordem Entrega"));
    B_Desfazer = AdicionaBotao(QStringLiteral("B_Desfazer"), QStringLiteral("&Desfazer"));
    b_Adiciona = AdicionaBotao(QStringLiteral("b_Adiciona"), QStringLiteral("Adiciona"));
    b_modifica = AdicionaBotao(QStringLiteral("b_modifica"), QStringLiteral("Modifica"));
    b_excluir = AdicionaBotao(QStringLiteral("b_excluir"), QStringLiteral("Exclui"));
    b_Cancelar = AdicionaBotao(QStringLiteral("b_Cancelar"), QStringLiteral("&Cancela"));
    b_receituario = AdicionaBotao(QStringLiteral("b_receituario"), QStringLiteral("&Receituário"));

    // The run methods read selecao and not the grid, so the selection is copied just before each
    // call. Without this step they would work on the selection of an earlier click.
    ui::bindClick(b_imprime_nota, this, [this](QObject*) {
        LeSelecao();
        b_imprime_notaClick();
    });
    ui::bindClick(b_imprime_duplicata, this, [this](QObject*) {
        LeSelecao();
        b_imprime_duplicataClick();
    });
    // No selection is read here, as the bank-slip action passes the whole load to its own window
    // and does not use selecao.
    ui::bindClick(b_imprime_boleto, this, [this](QObject*) { b_imprime_boletoClick(); });
    ui::bindClick(SpeedButton1, this, [this](QObject*) {
        LeSelecao();
        SpeedButton1Click();
    });
    ui::bindClick(b_Selecionar, this, &TF_Nota_Faturada::b_SelecionarClick);
    ui::bindClick(b_Exportacao_Frete, this, &TF_Nota_Faturada::b_Exportacao_FreteClick);
    ui::bindClick(b_Adiciona, this, [this](QObject*) { b_AdicionaClick(); });
    ui::bindClick(b_modifica, this, [this](QObject*) { b_modificaClick(); });
    ui::bindClick(b_volumes, this, [this](QObject*) { b_volumesClick(); });
    ui::bindClick(SpeedButton2, this, [this](QObject*) { SpeedButton2Click(); });
    ui::bindClick(b_Cancelar, this, [this](QObject*) { b_CancelarClick(); });
    ui::bindClick(b_excluir, this, [this](QObject*) { b_excluirClick(); });
    ui::bindClick(B_Desfazer, this, [this](QObject*) { B_DesfazerClick(); });
    B_Desfazer->setToolTip(
        QStringLiteral("Exclui as Notas Fiscais geradas e volta a situação do Pedido para Aprovado."));
    MontaReceituarios();

    PopupMenu2 = new ui::PopupMenu(QStringLiteral("PopupMenu2"), this);
    // Ties one menu entry to the button it stands for. Pointers to members are used because the
    // menu item's member is filled in by the loop below, while the button's member is read from
    // it.
    struct Entrada {
        ui::MenuItem* TF_Nota_Faturada::*item;
        const char* nome;
        const char* titulo;
        QKeySequence atalho;
        ui::SpeedButton* TF_Nota_Faturada::*botao;
        bool exigeVisivel;
    };
    const Entrada entradas[] = {
        {&TF_Nota_Faturada::Adiciona1, "Adiciona1", "Adiciona", QKeySequence(Qt::Key_Insert), &TF_Nota_Faturada::b_Adiciona, true},
        {&TF_Nota_Faturada::Modifica1, "Modifica1", "Modifica", QKeySequence(Qt::Key_Return), &TF_Nota_Faturada::b_modifica, true},
        {&TF_Nota_Faturada::Exclui2, "Exclui2", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TF_Nota_Faturada::b_excluir, true},
        {&TF_Nota_Faturada::Cancela1, "Cancela1", "Cancela", QKeySequence(Qt::ALT | Qt::Key_C), &TF_Nota_Faturada::b_Cancelar, false},
        {&TF_Nota_Faturada::NotaFiscal1, "NotaFiscal1", "Nota Fiscal", QKeySequence(Qt::ALT | Qt::Key_N),
         &TF_Nota_Faturada::b_imprime_nota, false},
        {&TF_Nota_Faturada::Boleto1, "Boleto1", "Boleto", QKeySequence(Qt::ALT | Qt::Key_B), &TF_Nota_Faturada::b_imprime_boleto, false},
        {&TF_Nota_Faturada::SelecionarTodos1, "SelecionarTodos1", "Selecionar Todos", QKeySequence(Qt::ALT | Qt::Key_T),
         &TF_Nota_Faturada::b_Selecionar, false},
        {&TF_Nota_Faturada::Duplicata1, "Duplicata1", "Duplicata", QKeySequence(Qt::ALT | Qt::Key_D),
         &TF_Nota_Faturada::b_imprime_duplicata, false},
    };
    // Each entry triggers its button instead of the action itself, so menu, shortcut and button
    // share one handler, including the reading of the selection.
    for (const Entrada& e : entradas) {
        ui::MenuItem* item = PopupMenu2->addItem(QString::fromLatin1(e.nome), QString::fromUtf8(e.titulo), e.atalho);
        this->*e.item = item;
        ui::SpeedButton* botao = this->*e.botao;
        // The flag and the button pointer are copied for the lambda. The table is local to this
        // method, and a reference into it would dangle once the window is in use.
        const bool exigeVisivel = e.exigeVisivel;
        ui::bindMenuClick(item, this, [botao, exigeVisivel](QObject*) {
            // A disabled button silences its shortcut. For add, change and delete a hidden button
            // does so too, so Insert does nothing where manual billing is off even if b_Adiciona
            // is enabled.
            if (botao->isEnabled() && (!exigeVisivel || botao->isVisible())) ui::performClick(botao);
        });
    }
    // The legend entry only shows the colours' meaning.
    Legenda1 = PopupMenu2->addItem(QStringLiteral("Legenda1"), QStringLiteral("Legenda"), QKeySequence(Qt::ALT | Qt::Key_L));
    ui::setPopupMenu(DBGrid1, PopupMenu2);
    resize(1100, 560);
}

// "Gerar CTRC": freight bills of the selected invoices for the load. The
// caption "CTRC" leads to the options dialog (edit the load's bills or generate).
void TF_Nota_Faturada::b_Exportacao_FreteClick(QObject*) {
    // The handler checks the button's state itself, so a call that does not come from a mouse
    // click is also stopped.
    if (!b_Exportacao_Frete->isEnabled()) return;
    if (DBGrid1->selectedBookmarks().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtInformation,
                                ui::mbOK);
        return;
    }
    // The caption doubles as state: it is set from Q_VerificaFreteCTRC here, in AplicaRamo and in
    // the scroll handler. Rewording "Gerar CTRC" in one place only would send clicks to the wrong
    // dialog.
    if (b_Exportacao_Frete->text() != QLatin1String("Gerar CTRC")) {
        TF_Nota_Faturada_CTRC opcoes(this);
        opcoes.showModal();
    } else {
        TF_GerarFrete gerar(PedidoFrete());
        gerar.showModal();
    }
    // Either dialog may have changed which invoices have a freight bill, so the question is asked
    // again and the caption follows.
    Q_VerificaFreteCTRC.close();
    Q_VerificaFreteCTRC.paramByName(QStringLiteral("sequencial_romaneio")).setValue(romaneio);
    Q_VerificaFreteCTRC.open();
    b_Exportacao_Frete->setText(Q_VerificaFreteCTRC.isEmpty() ? QStringLiteral("CTRC") : QStringLiteral("Gerar CTRC"));
}

void TF_Nota_Faturada::b_AdicionaClick() {
    QString auditoria = QStringLiteral("(Inclusão) - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                        DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The audit entry is written before the entry window opens, so it records that the action was
    // started, whether or not the clerk then saves.
    GravaLogAuditoria(auditoria, QStringLiteral("insert"), QStringLiteral("F_Nota_Faturada"));
    // The flag is the permission for the insert: Q_Nota_FiscalAfterInsert aborts unless it is 1.
    // It goes back to 0 after the window closes, which again blocks rows added straight in the
    // grid.
    novo_registro = 1;
    // The entry window is built on first use and then shared by the add, change and delete
    // buttons.
    if (!F_Faturamento_Nota_Saida) F_Faturamento_Nota_Saida = new TF_Faturamento_Nota_Saida(this);
    F_Faturamento_Nota_Saida->NovoRegistro(Q_Nota_Fiscal);
    novo_registro = 0;
    // The reload brings in the joined names and flags that an edited row lacks. It does not touch
    // the weight, so that is computed separately.
    Ativa_Query(romaneio);
    CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick() {
    // The number and total are logged as they stand before the change; Q_Nota_FiscalAfterPost logs
    // the values after it.
    QString auditoria = QStringLiteral("(Alteração) - Nota Saída: ") + texto(Q_Nota_Fiscal, "NOTA_SAIDA") +
                        QStringLiteral(" - Valor Total: ") + texto(Q_Nota_Fiscal, "VALOR_TOTAL") +
                        QStringLiteral(" - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                        DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    GravaLogAuditoria(auditoria, QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    if (!F_Faturamento_Nota_Saida) F_Faturamento_Nota_Saida = new TF_Faturamento_Nota_Saida(this);
    F_Faturamento_Nota_Saida->AlteraRegistro(Q_Nota_Fiscal);
    Ativa_Query(romaneio);
    // Must follow Ativa_Query. Reopening the list runs the scroll handler, which can switch the
    // add button on again; here a distributed FRIG or SOAP load has the last word.
    if (EmpresaFrigSoap() && Distribuido()) b_Adiciona->setEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::b_volumesClick() {
    if (!F_Nota_Faturada_Volumes) F_Nota_Faturada_Volumes = new TF_Nota_Faturada_Volumes(this);
    F_Nota_Faturada_Volumes->AlteraRegistro(Q_Nota_Fiscal);
}

void TF_Nota_Faturada::SpeedButton2Click() {
    TF_AtualizaObservacaoNota observacao(this);
    observacao.showModal();
}

// --- Reversal: cancellation, deletion, undo ---------------------------------------------------

void TF_Nota_Faturada::b_CancelarClick() {
    // All three settings must hold for the refusal. In environment 2, or with another issuer type,
    // the cancellation goes on in this window.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Zelta."),
                                ui::mtInformation, ui::mbOK);
        return;
    }
    QString auditoria = QStringLiteral("(Cancelamento) - Nota Saída: ") + texto(Q_Nota_Fiscal, "NOTA_SAIDA") +
                        QStringLiteral(" - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                        DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    GravaLogAuditoria(auditoria, QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    {
        // The inner block destroys the cancellation form before the list is read again.
        TF_Nota_Fiscal_Cancela cancela(this);
        cancela.showModal();
    }
    Ativa_Query(romaneio);
    CalculaPeso();
}

// A slaughterhouse's invoice goes with its load items, its titles and the
// release of its distributed batches, all in the deletion's transaction.
void TF_Nota_Faturada::b_excluirClick() {
    QString auditoria = QStringLiteral("(Exclusão) - Nota Saída: ") + texto(Q_Nota_Fiscal, "NOTA_SAIDA") +
                        QStringLiteral(" - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                        DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    GravaLogAuditoria(auditoria, QStringLiteral("delete"), QStringLiteral("F_Nota_Faturada"));
    // Key and printed number are copied before the deletion, because the work in OnCommit needs
    // them and must not depend on the list still standing on this invoice.
    numero_nota = numero(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA");
    if (!F_Faturamento_Nota_Saida) F_Faturamento_Nota_Saida = new TF_Faturamento_Nota_Saida(this);
    const bool frigSoap = EmpresaFrigSoap();
    // The same test as in AplicaRamo: the load counts when MARCHANT is above 0 or its distribution
    // mark is "C". It decides below whether batches are released.
    const bool marchant = MarchantRomaneio > 0 || DistribuirRomaneio == QLatin1String("C");
    const QString numeroImpresso = texto(Q_Nota_Fiscal, "NOTA_SAIDA");
    // The hook does extra work only for a deletion by a FRIG or SOAP company; for any other save
    // or branch it returns at once. Values are captured by copy, so they stay those of the invoice
    // the button was clicked on.
    F_Faturamento_Nota_Saida->OnCommit = [this, frigSoap, marchant, numeroImpresso](bool exclusao) {
        if (!exclusao || !frigSoap) return;
        // Runs one statement with its named values; an error from the database passes through to
        // the deletion that called the hook.
        auto executa = [](const QString& sql, const QList<std::pair<QString, QVariant>>& valores) {
            db::Query q(DataBaseName());
            q.sql().setText(sql);
            for (const auto& [n, v] : valores) q.paramByName(n).setValue(v);
            q.execSql();
        };
        // Load and invoice are both matched, so the same load's items of other invoices stay.
        executa(QStringLiteral(
                    "delete /*PRG#4492*/ zelta_ven.item_romaneio \n where sequencial_romaneio = :sequencial_romaneio "
                    "\n   and sequencial_nota_saida = :sequencial_nota_saida "),
                {{QStringLiteral("sequencial_romaneio"), romaneio},
                 {QStringLiteral("sequencial_nota_saida"), numero_nota}});
        // Only titles nothing was received on go: a receipt another clerk
        // recorded meanwhile stops the deletion.
        RecusaTitulosRecebidosNota(numero_nota, numeroImpresso);
        // Titles go before their links, because the inner select finds them through the link
        // table. A title with anything received is not matched and stays behind for the check that
        // follows.
        executa(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                               " (SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                               "   WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA)"
                               " AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(SEQUENCIAL_TITULO_RECEBER) = 0"),
                {{QStringLiteral("NOTA"), numero_nota}});
        // The second check covers a receipt recorded between the first check and the delete: its
        // title survived the statement above, and it is still linked, so it can be found here.
        RecusaTitulosRecebidosNota(numero_nota, numeroImpresso);
        // The links are removed only now that both the delete and the check, which work from the
        // invoice number, are done with them.
        executa(
            QStringLiteral("DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
            {{QStringLiteral("NOTA"), numero_nota}});
        // Distributed batches are freed by clearing their mark and their tie to the invoice item.
        // The inner select goes through the invoice's items, so those rows must still exist when
        // this runs.
        if (marchant)
            executa(
                QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                               " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN "
                               "       (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I "
                               "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA)"),
                {{QStringLiteral("NOTA"), numero_nota}});
    };
    // The entry window outlives this click and is shared with add and change, so the hook is
    // removed after success and after failure alike. Left in place, it would run with this
    // invoice's number at a later deletion.
    try {
        F_Faturamento_Nota_Saida->ExcluiRegistro(Q_Nota_Fiscal);
    } catch (...) {
        F_Faturamento_Nota_Saida->OnCommit = nullptr;
        throw;
    }
    F_Faturamento_Nota_Saida->OnCommit = nullptr;
    if (frigSoap && Distribuido()) b_Adiciona->setEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::B_DesfazerClick() {
    // Anything but a yes aborts, before the order is read or the database touched.
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja desfazer faturamento?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        zelta::abort();
    // The order is read from the current row before the procedure runs; together with the load it
    // tells the procedure which billing to undo.
    const QVariant pedido = Q_Nota_Fiscal.fieldByName("SEQUENCIAL_PEDIDO").value();
    // The procedure runs inside a transaction on the list's own database. An exception leaves the
    // method here, so neither the success message nor the reload follows a failed undo.
    ExecutaNaTransacao(Q_Nota_Fiscal.database(), [&] {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral(
            "BEGIN \n ZELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); \nEND;"));
        q.paramByName(QStringLiteral("seq_romaneio")).setAsFloat(romaneio);
        q.paramByName(QStringLiteral("sequencial_pedido")).setValue(pedido);
        q.execSql();
    });
    ui::Dialogs::messageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, ui::mbOK);
    Ativa_Query(romaneio);
    // The list is ordered by invoice number, and the undo button is enabled only on the row with
    // the highest one, so the cursor is moved to the end of the list.
    Q_Nota_Fiscal.last();
    // LINHA is a count over the whole result and is the same in each row, so any row gives the
    // number of invoices. An empty list has no row to read it from and needs the "0".
    Label3->setText(Q_Nota_Fiscal.isEmpty() ? QStringLiteral("0") : texto(Q_Nota_Fiscal, "LINHA"));
    Label4->setText(
        ui::valueText(ui::ValueKind::Money, Q_Total.fieldByName("VALOR_TOTAL").asDecimal()));
}

// Collects what freight generation needs: company and freight from the current row and the load,
// then a pair of invoice key and order key for each selected invoice.
PedidoGerarFrete TF_Nota_Faturada::PedidoFrete() {
    PedidoGerarFrete pedido;
    pedido.empresa = Q_Nota_Fiscal.fieldByName("CODIGO_EMPRESA").asInteger();
    pedido.romaneio = romaneio;
    pedido.freteRomaneio =
        db::Query::scalar(QStringLiteral("SELECT FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                          {{QStringLiteral("R"), romaneio}})
            .toString();
    // Reading the selected rows moves the list's cursor, so the clerk's row is remembered first
    // and restored afterwards if its bookmark is still valid.
    const db::Bookmark atual = Q_Nota_Fiscal.bookmark();
    for (const db::Bookmark& b : DBGrid1->selectedBookmarks()) {
        Q_Nota_Fiscal.gotoBookmark(b);
        pedido.notas.append({Q_Nota_Fiscal.fieldByName("SEQUENCIAL_NOTA_SAIDA").value(),
                             Q_Nota_Fiscal.fieldByName("SEQUENCIAL_PEDIDO").value()});
    }
    if (Q_Nota_Fiscal.bookmarkValid(atual)) Q_Nota_Fiscal.gotoBookmark(atual);
    return pedido;
}

void TF_Nota_Faturada::OperacaoIndisponivel(QObject*) {
    AvisaIndisponivel(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
}

// Without the billing window there is nothing to ask, and the load counts as not distributed.
bool TF_Nota_Faturada::Distribuido() const { return F_Faturamento && F_Faturamento->distribuido; }

// The current invoice's company decides. An empty list gives 0, and then the billing window's
// company steps in. The result is in capitals, which the comparisons with "FRIG", "SOAP" and the
// other codes rely on.
QString TF_Nota_Faturada::RamoEmpresa() {
    double empresa = numero(Q_Nota_Fiscal, "CODIGO_EMPRESA");
    if (empresa <= 0 && F_Faturamento) empresa = F_Faturamento->empresa;
    return RamoAtividadeEmpresa(empresa).toUpper();
}

// Prepares the window for one load. Settings come first, then the list, then the branch rules,
// because the button states computed at the end draw on all of them.
void TF_Nota_Faturada::FormShow(QObject* sender) {
    TF_EntryGrid2::FormShow(sender);
    // A load number set by the caller is kept; only when there is none does the billing window's
    // current load serve.
    if (romaneio <= 0 && F_Faturamento && F_Faturamento->Q_Romaneio.active() && !F_Faturamento->Q_Romaneio.isEmpty())
        romaneio = F_Faturamento->Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    sequencial_romaneio = romaneio;
    // Finding the load moves the billing window's own cursor to it. When it is not found, the two
    // distribution marks keep the values they had.
    if (F_Faturamento && F_Faturamento->Q_Romaneio.active() &&
        F_Faturamento->Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) {
        MarchantRomaneio = F_Faturamento->Q_Romaneio.fieldByName("MARCHANT").asFloat();
        DistribuirRomaneio = F_Faturamento->Q_Romaneio.fieldByName("DISTRIBUIR").asString();
    }
    // These three settings steer the whole window: the routes of the print run, the source of the
    // proposed number, and whether cancelling and releasing are possible here.
    db::Query nfe(DataBaseName());
    nfe.open(QStringLiteral("SELECT /*PRG#4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM ZELTA_VEN.PARAMETROS "
                            " WHERE CODIGO_EMPRESA = :EMPRESA"),
             {{QStringLiteral("EMPRESA"), EmpresaAtual()}});
    utiliza_nfe = int(numero(nfe, "UTILIZA_NFE"));
    tipo_ambiente = int(numero(nfe, "IDENTIFICACAO_AMBIENTE_NFE"));
    tipo_emissor = int(numero(nfe, "TIPO_EMISSOR"));
    novo_registro = 0;
    controla_formulario = LeConfiguracao(QStringLiteral("controla_formulario")).toDouble();
    forma_faturamento = LeConfiguracao(QStringLiteral("forma_faturamento")).toString();
    setCaption(QStringLiteral("Notas Faturadas  -  Romaneio: ") + QString::number(qint64(romaneio)));

    const double empresaJanela = F_Faturamento ? F_Faturamento->empresa : EmpresaAtual();
    // The query stays open after this, since the divergent-value lock and the default series of a
    // new invoice are read from it later.
    Q_Parametros.close();
    Q_Parametros.open({{QStringLiteral("codigo_empresa"), empresaJanela}});
    utiliza_selo_fiscal_ = int(numero(Q_Parametros, "UTILIZA_SELO_FISCAL"));
    mostraSelo(DBGrid1, utiliza_selo_fiscal_ == 1);

    // Undoing the billing is offered only under billing form "P".
    B_Desfazer->setVisible(forma_faturamento == QLatin1String("P"));
    const bool manual = LeConfiguracao(QStringLiteral("faturamento_manual")).toInt() == 1;
    // Buttons and menu items are hidden together; the menu entries additionally test the
    // visibility of their button, so their shortcuts go quiet too.
    for (ui::SpeedButton* b : {b_Adiciona, b_modifica, b_excluir}) b->setVisible(manual);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui2}) m->setVisible(manual);

    Label3->clear();
    Label4->clear();
    Ativa_Query(romaneio);
    Q_ItemPedidoLote.close();
    Q_ItemPedidoLote.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    Label3->setText(Q_Nota_Fiscal.isEmpty() ? QStringLiteral("0") : texto(Q_Nota_Fiscal, "LINHA"));
    Label4->setText(
        ui::valueText(ui::ValueKind::Money, Q_Total.fieldByName("VALOR_TOTAL").asDecimal()));
    // The list is put on its first invoice before the branch rules, because AplicaRamo reads
    // company, situation and permissions from the current row.
    Q_Nota_Fiscal.first();
    AplicaRamo();
    // The explicit call is needed: the scroll events fired while the list was loading ran before
    // AplicaRamo had set Permite_Cancelar and Q_Distribuido, so the buttons are settled once more
    // with the final values.
    Q_Nota_FiscalAfterScroll(Q_Nota_Fiscal);
}

// Shapes the window to the company's branch: which buttons and name column are shown, and which
// permissions hold for this load. It does so for the window as a whole; the scroll handler then
// refines the buttons for each invoice.
void TF_Nota_Faturada::AplicaRamo() {
    const QString ramo = RamoEmpresa();
    // Wide enough for "&Alterar Volumes" in the window's font.
    mostra(b_volumes, ramo == QLatin1String("OUTR"), 120);

    Q_Romaneio.close();
    Q_Romaneio.open({{QStringLiteral("sequencial_romaneio"), romaneio}});
    Q_VerificaFreteCTRC.close();
    Q_VerificaFreteCTRC.open({{QStringLiteral("sequencial_romaneio"), romaneio}});
    // Either reason is enough: the configuration turns freight export on, or the load's carrier is
    // itself a company of branch TRAN.
    const bool ctrc = LeConfiguracao(QStringLiteral("EXPORTACAO_FRETE")).toInt() == 1 || !Q_Romaneio.isEmpty();
    // Wide enough for "Gerar CTRC", the caption while an invoice has no bill.
    mostra(b_Exportacao_Frete, ctrc, 90);
    if (ctrc) b_Exportacao_Frete->setText(Q_VerificaFreteCTRC.isEmpty() ? QStringLiteral("CTRC") : QStringLiteral("Gerar CTRC"));

    Q_VerificaMarchant.close();
    Q_VerificaMarchant.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    Q_VerificaDistribuicao.close();
    Q_VerificaDistribuicao.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});

    ui::GridColumn* razao = DBGrid1->column(QStringLiteral("colRazaoSocial"));
    ui::GridColumn* fantasia = DBGrid1->column(QStringLiteral("colFantasia"));
    const bool frigSoap = ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
    EscolheSqlDuplicata(frigSoap);
    // Outside FRIG and SOAP the list shows the company name and the release of printed invoices is
    // hidden; for those two the trade name takes its place.
    if (!frigSoap) {
        largura(razao, 225);
        largura(fantasia, 0);
        SpeedButton1->hide();
    } else {
        if (Distribuido()) b_Adiciona->setEnabled(false);
        largura(razao, 0);
        // The trade-name column is narrower where the three fiscal seal columns also need room.
        largura(fantasia, utiliza_selo_fiscal_ == 1 ? 192 : 225);
        // Releasing needs controlled form numbers, and it is withheld for the same three settings
        // under which b_CancelarClick refuses to cancel.
        SpeedButton1->setVisible(controla_formulario == 1 && !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
        // Read the negation as "MARCHANT above 0 or distribution mark C"; only such loads have
        // their distributed batches counted.
        if (!(MarchantRomaneio <= 0 && DistribuirRomaneio != QLatin1String("C"))) {
            Q_Distribuido.close();
            Q_Distribuido.open({{QStringLiteral("sequencial_romaneio"), romaneio}});
            // As long as nothing is distributed, the clerk's own ALTERAR_NOTA_SAIDA permission
            // decides about adding and deleting.
            if (numero(Q_Distribuido, "QUANTIDADE") == 0) {
                const bool altera = numero(Q_Nota_Fiscal, "ALTERAR_NOTA_SAIDA") == 1;
                b_Adiciona->setEnabled(altera);
                b_excluir->setEnabled(altera);
            } else if (F_Gera_Nota_Saida) {
                b_excluir->setEnabled(true);
            }
        }
    }
    CalculaPeso();
    // The permission belongs to the connected database user. A user without an employee row gets
    // the default 0 and may not cancel.
    Permite_Cancelar = db::Query::scalar(QStringLiteral("SELECT CANCELAR_PEDIDO FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"),
                                         {}, 0)
                           .toInt() == 1;
    // Only a printed invoice can be cancelled, and only with the permission just read, which is
    // why this line comes after the query.
    b_Cancelar->setEnabled(texto(Q_Nota_Fiscal, "SITUACAO") == QLatin1String("I") && Permite_Cancelar);
    const bool agri = ramo == QLatin1String("AGRI");
    b_ordem_entrega->setVisible(agri);
    // Only a printed invoice shows the button at this point; the scroll handler tests it again
    // with its own rule for the row the cursor is on.
    b_receituario->setVisible(agri && texto(Q_Nota_Fiscal, "SITUACAO") == QLatin1String("I") &&
                              texto(Q_Nota_Fiscal, "OPERACAO_PEDIDO") != QLatin1String("R"));
}

// Reloads list and total for a load and tries to keep the clerk on the same invoice. The weight
// and the footer labels are not refreshed here, so callers that change them must do that
// themselves.
void TF_Nota_Faturada::Ativa_Query(double carga) {
    // The key is taken before closing, as a closed query has no current row. It stays null on the
    // first load and for an empty list, and then no search is made.
    const QVariant atual = Q_Nota_Fiscal.active() && !Q_Nota_Fiscal.isEmpty()
                               ? Q_Nota_Fiscal.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()
                               : QVariant();
    Q_Nota_Fiscal.close();
    Q_Nota_Fiscal.paramByName(QStringLiteral("romaneio")).setAsFloat(carga);
    Q_Nota_Fiscal.open();
    if (!atual.isNull()) Q_Nota_Fiscal.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), atual);
    Q_Total.close();
    Q_Total.open({{QStringLiteral("romaneio"), carga}});
}

// Reopening the query is enough to refresh the footer, because the weight text is bound to it.
void TF_Nota_Faturada::CalculaPeso() {
    Q_Peso_Romaneio.close();
    Q_Peso_Romaneio.open({{QStringLiteral("sequencial_romaneio"), romaneio}});
}

// Sets each button for the invoice under the cursor. General rules come first and narrower ones
// after them, so a later line deliberately overrides an earlier one; moving lines changes the
// result.
void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(db::DataSet&) {
    // Until montaTela has built the grid there are no controls to set, and the event is ignored.
    if (!DBGrid1) return;
    const QString situacao = texto(Q_Nota_Fiscal, "SITUACAO");
    const QString descricao = texto(Q_Nota_Fiscal, "DESCRICAO_SITUACAO");
    const bool altera = numero(Q_Nota_Fiscal, "ALTERAR_NOTA_SAIDA") == 1;
    const bool frigSoap = EmpresaFrigSoap();

    // Notes can be changed only while the invoice is generated and not yet printed, cancelled or
    // denied.
    SpeedButton2->setEnabled(situacao == QLatin1String("G"));
    // Typing in the grid is open only where the company uses fiscal seals, and then not on a
    // printed invoice. This also governs the category and emission date columns.
    DBGrid1->setReadOnly(utiliza_selo_fiscal_ != 1 || situacao == QLatin1String("I"));
    if (utiliza_selo_fiscal_ == 1)
        if (db::Field* f = Q_Nota_Fiscal.findField(QStringLiteral("SELO_FISCAL_NUMERO"))) f->setEditMask(QStringLiteral("0000000 0"));
    // Invoices can be undone only from the highest number down: with 101, 102 and 103 in the load,
    // only the row of 103 enables the button, and not if it is already printed.
    B_Desfazer->setEnabled(situacao != QLatin1String("I") && !Q_Nota_Fiscal.isEmpty() &&
                           numero(Q_Nota_Fiscal, "NOTA_SAIDA") == numero(Q_Nota_Fiscal, "MAIOR_NOTA"));
    // The freight query runs at each row change, so it is spared where the button is not shown at
    // all.
    if (b_Exportacao_Frete->isVisible()) {
        Q_VerificaFreteCTRC.close();
        Q_VerificaFreteCTRC.open({{QStringLiteral("sequencial_romaneio"), romaneio}});
        b_Exportacao_Frete->setText(Q_VerificaFreteCTRC.isEmpty() ? QStringLiteral("CTRC") : QStringLiteral("Gerar CTRC"));
        b_Exportacao_Frete->setEnabled(situacao != QLatin1String("C") && situacao != QLatin1String("R"));
    }
    // This is only the starting value from the clerk's permission; the distribution rules below
    // may switch it off or on again.
    b_Adiciona->setEnabled(altera);
    if (frigSoap) {
        // The release acts on printed invoices, so the button follows the printed situation.
        SpeedButton1->setEnabled(situacao == QLatin1String("I"));
        if (Distribuido()) b_Adiciona->setEnabled(false);
    }
    // A cancelled or denied invoice allows no further step: printing, changing, deleting and
    // cancelling are all switched off.
    if (descricao == QLatin1String("Cancelada") || descricao == QLatin1String("Denegada")) {
        for (ui::SpeedButton* b : {b_Cancelar, b_modifica, b_excluir, b_imprime_nota}) b->setEnabled(false);
        NotaFiscal1->setEnabled(false);
    } else if (descricao == QLatin1String("Impressa")) {
        b_modifica->setEnabled(false);
        b_excluir->setEnabled(false);
        // AplicaRamo read this permission when the window was shown; it applies to each printed
        // invoice the cursor reaches.
        b_Cancelar->setEnabled(Permite_Cancelar);
        NotaFiscal1->setEnabled(true);
        // A printed invoice is printed again only where form numbers are not controlled.
        b_imprime_nota->setEnabled(controla_formulario == 0);
    } else if (descricao == QLatin1String("Gerada")) {
        b_imprime_nota->setEnabled(true);
        NotaFiscal1->setEnabled(true);
        // An invoice that was only generated is deleted or undone, not cancelled.
        b_Cancelar->setEnabled(false);
        if (altera) {
            b_modifica->setEnabled(true);
            Q_VerificaBExcluir.close();
            // Deletion depends on the order as well: if one of its invoices was cancelled or
            // denied before, the new one cannot be deleted here.
            Q_VerificaBExcluir.open({{QStringLiteral("sequencial_pedido"), numero(Q_Nota_Fiscal, "SEQUENCIAL_PEDIDO")}});
            b_excluir->setEnabled(Q_VerificaBExcluir.isEmpty());
            // Comes after the distribution rule above on purpose: in a MARCHANT or "C" load where
            // no batch is distributed yet, adding is allowed again even if the billing window
            // reports the load as distributed.
            if (!(MarchantRomaneio <= 0 && DistribuirRomaneio != QLatin1String("C")) && Q_Distribuido.active() &&
                numero(Q_Distribuido, "QUANTIDADE") == 0)
                b_Adiciona->setEnabled(true);
        } else {
            b_modifica->setEnabled(false);
            b_excluir->setEnabled(false);
        }
    }
    // For FRIG and SOAP the button is left as it is; elsewhere it needs an order whose collection
    // species is a trade bill.
    if (!frigSoap) b_imprime_duplicata->setEnabled(texto(Q_Nota_Fiscal, "DUPLICATA") == QLatin1String("Sim"));
    // Stands after the situation rules so that an empty list has the last word on printing.
    if (Q_Nota_Fiscal.isEmpty()) b_imprime_nota->setEnabled(false);
    const bool agri = RamoEmpresa() == QLatin1String("AGRI");
    b_receituario->setVisible(agri && situacao != QLatin1String("C") && situacao != QLatin1String("R") &&
                              texto(Q_Nota_Fiscal, "OPERACAO_PEDIDO") != QLatin1String("R"));
}

// The colour comes from the row the list's query stands on, so it is the same for all columns of
// an invoice.
void TF_Nota_Faturada::DBGrid1DrawColumnCell(ui::GridCell& cell) {
    // Selected cells turn white whatever their situation, so that the text stays readable on the
    // selection background.
    if (cell.selected) {
        cell.textColor = Qt::white;
        return;
    }
    const QString situacao = texto(Q_Nota_Fiscal, "DESCRICAO_SITUACAO");
    if (situacao == QLatin1String("Cancelada"))
        cell.textColor = Qt::gray;
    else if (situacao == QLatin1String("Denegada"))
        cell.textColor = QColor(0xA59E1D);
    else if (situacao == QLatin1String("Impressa"))
        cell.textColor = Qt::black;
    else if (situacao == QLatin1String("Gerada"))
        cell.textColor = Qt::darkGreen;
}

void TF_Nota_Faturada::b_SelecionarClick(QObject*) {
    // Only the grid's marks change here; selecao is filled when one of the print or release
    // buttons is clicked.
    DBGrid1->selectAll();
    Q_Nota_Fiscal.first();
}

// Copies the marked rows into selecao as pairs of key and situation text, so the print and release
// runs do not depend on the grid any more. It is a snapshot: later changes show up only at the
// next call.
void TF_Nota_Faturada::LeSelecao() {
    // Without a grid or an open list the method leaves early and selecao keeps its former content.
    if (!DBGrid1 || !Q_Nota_Fiscal.active()) return;
    selecao.clear();
    const db::Bookmark atual = Q_Nota_Fiscal.bookmark();
    for (const db::Bookmark& b : DBGrid1->selectedBookmarks()) {
        Q_Nota_Fiscal.gotoBookmark(b);
        // The situation is stored as the description, "Cancelada" and not "C", which is what
        // ImprimeNotasCom compares with.
        selecao.append({numero(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA"), texto(Q_Nota_Fiscal, "DESCRICAO_SITUACAO")});
    }
    // The walk over the marks has moved the cursor; the clerk's row is restored if it still
    // exists.
    if (Q_Nota_Fiscal.bookmarkValid(atual)) Q_Nota_Fiscal.gotoBookmark(atual);
}

// --- Invoices added or changed by hand -------------------------------------------------------

void TF_Nota_Faturada::Q_Nota_FiscalAfterInsert(db::DataSet& d) {
    // Only b_AdicionaClick sets this flag to 1. An insert started any other way is aborted before
    // a sequence value is drawn.
    if (novo_registro != 1) zelta::abort();
    auto campo = [&d](const char* nome) -> db::Field& { return d.fieldByName(nome); };
    const double empresaCarga = F_Faturamento ? F_Faturamento->Q_Romaneio.fieldByName("CODIGO_EMPRESA").asFloat()
                                              : EmpresaAtual();
    // The key is drawn when the row is created, so an insert given up later leaves a gap in the
    // sequence.
    campo("SEQUENCIAL_NOTA_SAIDA").setAsFloat(ProximoValorSequence(QStringLiteral("zelta_mat.sq_nota_saida")));
    campo("SEQUENCIAL_ROMANEIO").setAsFloat(romaneio);
    campo("CODIGO_EMPRESA").setAsFloat(empresaCarga);
    campo("TIPO_FRETE").setAsString(QStringLiteral("C"));
    campo("ESPECIE").setAsString(QStringLiteral("NF"));
    // An empty series is stored as null, while the search for the next number further down uses
    // the text itself.
    const QString serie = texto(Q_Parametros, "SERIE");
    campo("SERIE").setValue(serie.isEmpty() ? QVariant() : QVariant(serie));
    campo("FRETE").setAsFloat(0);
    campo("SITUACAO").setAsString(QStringLiteral("G"));
    // These two are display columns that the update statements do not write;
    // Q_Nota_FiscalBeforePost computes them again from the order.
    campo("BOLETO").setAsString(QStringLiteral("Não"));
    campo("DUPLICATA").setAsString(QStringLiteral("Não"));
    // Both dates start at midnight of today, which matches the TRUNC applied when the row is
    // saved.
    campo("DATA_EMISSAO").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    campo("DATA_SAIDA").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    campo("ALIQUOTA_FRETE").setAsFloat(0);
    const QString ramo = RamoAtividadeEmpresa(empresaCarga).toUpper();
    if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) {
        // FRIG and SOAP invoices get their number at once: with 845 as the highest of the series,
        // the new one is 846. A series without invoices gives null and starts at 1.
        const QVariant maior = db::Query::scalar(QStringLiteral(" Select /*PRG#4492*/ max(Nota_Saida) + 1 Nota_Saida from "
                                                                "zelta_mat.nota_saida  where serie = :serie"),
                                                 {{QStringLiteral("serie"), serie}});
        campo("NOTA_SAIDA").setAsFloat(maior.isNull() ? 1 : maior.toDouble());
        campo("SEQUENCIAL_TRANSPORTADORA")
            .setValue(BuscaValor(QStringLiteral("zelta_ven.parametros"), QStringLiteral("sequencial_transportadora"),
                                 QStringLiteral("codigo_empresa"), QString(), empresaCarga));
        // Order 0 marks an invoice without an order, and the check of the load in
        // Q_Nota_FiscalBeforePost is skipped for it.
        campo("SEQUENCIAL_PEDIDO").setAsFloat(0);
        campo("ESPECIE_VOLUMES").setAsString(QStringLiteral("CARNE BOVINA"));
    }
    mostraSelo(DBGrid1, utiliza_selo_fiscal_ == 1);
}

// Last gate before a row is accepted: it refreshes the two collection flags, then refuses a seal
// already printed elsewhere and an order of another load. An abort here stops the post, so nothing
// is written.
void TF_Nota_Faturada::Q_Nota_FiscalBeforePost(db::DataSet& d) {
    auto campo = [&d](const char* nome) -> db::Field& { return d.fieldByName(nome); };
    // The order may have been typed by hand, so its collection type is read anew. An order that
    // does not exist gives an empty type, and both flags become "Não".
    const QString tipo = db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ E.Tipo FROM ZELTA_VEN.Pedido P, ZELTA_FIN.Especie_Cobranca E "
                                                          " WHERE P.Sequencial_Pedido = :PEDIDO "
                                                          "   AND E.id_especie_cobranca = P.id_especie_cobranca"),
                                           {{QStringLiteral("PEDIDO"), campo("SEQUENCIAL_PEDIDO").value()}})
                             .toString();
    // The codes are the ones the list's own query decodes, CO for the bank slip and CA for the
    // trade bill, so a saved row reads the same before and after a reload.
    campo("BOLETO").setAsString(tipo == QLatin1String("CO") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    campo("DUPLICATA").setAsString(tipo == QLatin1String("CA") ? QStringLiteral("Sim") : QStringLiteral("Não"));

    // The seal is compared as it stands: a typed "%" or "_" is no pattern.
    if (utiliza_selo_fiscal_ == 1 && d.state() == db::State::Edit && !campo("SELO_FISCAL").isNull()) {
        // The invoice being edited is excluded, or it could collide with itself. Only printed
        // invoices count: a seal typed on two generated ones passes until one of them is printed.
        const int impressas = db::Query::scalar(QStringLiteral("select /*PRG#4492*/ count(1) from zelta_mat.nota_saida "
                                                               "   where selo_fiscal = :selo_fiscal "
                                                               "     and situacao = 'I' "
                                                               "     and sequencial_nota_saida <> :nota"),
                                                {{QStringLiteral("selo_fiscal"), campo("SELO_FISCAL").value()},
                                                 {QStringLiteral("nota"), campo("SEQUENCIAL_NOTA_SAIDA").value()}},
                                                0)
                                  .toInt();
        if (impressas > 0) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "),
                ui::mtInformation, ui::mbOK);
            zelta::abort();
        }
    }

    const double pedido = campo("SEQUENCIAL_PEDIDO").asFloat();
    // Zero or no order means an invoice without one, which needs no match with the load.
    if (pedido > 0) {
        // The count is above 0 only when the order exists and belongs to the load shown; an
        // unknown order and an order of another load both give 0 and are refused alike.
        const int noRomaneio = db::Query::scalar(QStringLiteral("SELECT /*PRG#4492*/ COUNT(1) FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R "
                                                                " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                                                                "   AND P.SEQUENCIAL_PEDIDO = :PEDIDO AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                                 {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("ROMANEIO"), romaneio}}, 0)
                                   .toInt();
        if (noRomaneio == 0) {
            ui::Dialogs::messageDlg(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !"), ui::mtInformation,
                                    ui::mbOK);
            zelta::abort();
        }
    }
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterPost(db::DataSet& d) {
    // The audit text is built first, since it reads number and value from the row and the row may
    // be removed a few lines down.
    QString auditoria = QStringLiteral("(Gravação) -  Nota Saída: ") + d.fieldByName("NOTA_SAIDA").asString() +
                        QStringLiteral(" - Valor Total: ") + d.fieldByName("VALOR_TOTAL").asString() +
                        QStringLiteral(" - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                        DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    GravaLogAuditoria(auditoria, QStringLiteral("update"), QStringLiteral("F_Nota_Faturada"));
    if (d.fieldByName("NOTA_SAIDA").isNull()) d.del();
    // The pending change goes to the database first, and the cache is cleared only afterwards. If
    // the write fails, the exception skips the clearing and the change stays pending.
    Q_Nota_Fiscal.applyUpdates();
    Q_Nota_Fiscal.commitUpdates();
}

} // namespace zelta
