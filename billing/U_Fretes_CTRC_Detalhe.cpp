/*
 * Edits one freight bill directly in the list's dataset Q_Fretes, so the editor and the list share
 * the same current row. The controls and the handlers are built once in the constructor, and
 * FormShow then fills in a new bill or rebuilds the descriptions of a stored one. While the clerk
 * types, leaving or entering a field looks up codes and carries prices into the freight value, the
 * calculation base and the total. A save asks its questions first, then BeforePost checks the row
 * and OnCommitFrete checks the bill's number inside the transaction. The transported invoices live
 * in their own query, reopened around each change, and need the bill's ID_FRETE_CTRC.
 */
#include "billing/U_Fretes_CTRC_Detalhe.h"

#include "billing/U_Frete_CTRC_Nota.h"
#include "billing/U_Fretes_CTRC.h"
#include "billing/U_Fretes_CTRC_Regras.h"
#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/PageControl.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace zelta {

using core::Decimal;

namespace {

// A field alone in its cell.
ui::FieldRow campo(const char* nome, const char* campo, const char* titulo) {
    // Inside the editor's methods the member campo(const char*) hides this builder, so
    // campo("SERIE") there is the field of the current bill, not a layout row.
    return {.name = nome, .field = campo, .label = titulo};
}
// A code with its lookup button beside it (F3 in the code clicks it) and,
// when it has one, its description: the code is short, the description takes
// the rest of the cell.
ui::FieldRow codigo(const char* nome, const char* campo, const char* titulo, bool descrito = false) {
    // With a description after it the code stays at 80 wide and leaves the spare room to the
    // description; without one, 80 is the least width and the code may grow.
    return {.name = nome,
            .field = campo,
            .label = titulo,
            .width = 80,
            .widthRule = descrito ? ui::WidthRule::Fixed : ui::WidthRule::Minimum};
}
// A search button belongs to the last edit placed before it, because montaTela links F3 in that
// order. In the tables below its row must therefore come right after its code, before the next
// edit.
ui::FieldRow pesquisa(const char* nome) {
    return {.name = nome, .kind = ui::ControlKind::Button, .hint = "Pesquisa (F3)", .beside = true};
}
// A long name takes a second line rather than losing its end.
ui::FieldRow descricao(const char* nome, const char* campo) {
    // The description shows a column of the bill's own dataset, so a handler refreshes it by
    // setting the field: VeiculoExit does so with DESCRICAO_VEICULO.
    return {.name = nome,
            .field = campo,
            .kind = ui::ControlKind::Text,
            .width = 140,
            .widthRule = ui::WidthRule::Minimum,
            .beside = true,
            .fill = true,
            .wrap = true};
}

// The editor's fields by page, in the order the Tab key follows.
const ui::FieldRow kCamposCTRC[] = {
    campo("DB_NUMERO_CTRC", "NUMERO_CTRC", "N.° do CTRC"),
    campo("DB_SERIE", "SERIE", "Série"),
    campo("DB_DATA_EMISSAO", "DATA_EMISSAO", "Data de Emissão"),
    campo("DB_DATA_RETORNO", "DATA_RETORNO", "Data de Retorno"),
    campo("DB_DATA_PREVISAO_ENTREGA", "DATA_PREVISAO_ENTREGA", "Data Previsão Entrega"),
    codigo("DB_ID_ENTIDADE_REMETENTE", "ID_ENTIDADE_REMETENTE", "Remetente"),
    pesquisa("b_Entidade_Remetente"),
    codigo("DB_ID_PROPRIEDADE_REMETENTE", "ID_PROPRIEDADE_REMETENTE", "Propriedade Remetente"),
    pesquisa("B_PropriedadeRemet"),
    codigo("DB_ID_ENTIDADE_DESTINATARIO", "ID_ENTIDADE_DESTINATARIO", "Destinatário"),
    pesquisa("b_Entidade_Destinatario"),
    codigo("DB_ID_PROPRIEDADE_DESTINATARIO", "ID_PROPRIEDADE_DESTINATARIO", "Propriedade Destinatário"),
    pesquisa("B_PropriedadeDest"),
    campo("DB_ENDERECO_DESTINATARIO", "ENDERECO_DESTINATARIO", "Endereço"),
    campo("DB_CIDADE_DESTINATARIO", "CIDADE_DESTINATARIO", "Cidade"),
    campo("DB_UF_DESTINATARIO", "UF_DESTINATARIO", "UF"),
    codigo("DB_ID_ENTIDADE_CONSIGNATARIO", "ID_ENTIDADE_CONSIGNATARIO", "Consignatário", true),
    pesquisa("b_entidadeConsignatario"),
    descricao("lbl_NOME_CONSIGNATARIO", "NOME_CONSIGNATARIO"),
    campo("DB_ENDERECO_CONSIGNATARIO", "ENDERECO_CONSIGNATARIO", "Endereço Consig."),
    campo("DB_CIDADE_CONSIGNATARIO", "CIDADE_CONSIGNATARIO", "Cidade Consig."),
    campo("DB_UF_CONSIGNATARIO", "UF_CONSIGNATARIO", "UF Consig."),
    codigo("DB_CODIGO_VEICULO", "CODIGO_VEICULO", "Cód. Veículo", true),
    pesquisa("b_veiculo"),
    descricao("lbl_DESCRICAO_VEICULO", "DESCRICAO_VEICULO"),
    campo("DB_MARCA_VEICULO", "MARCA_VEICULO", "Marca"),
    campo("DB_PLACA", "PLACA", "Placa"),
    codigo("DB_UF_PLACA_V", "UF_PLACA_V", "UF Placa"),
    pesquisa("SpeedButton3"),
    campo("DB_PLACA_CARRETA", "PLACA_CARRETA", "Placa Carreta"),
    codigo("DB_ID_CIDADE_PLACA", "ID_CIDADE_PLACA", "Cidade", true),
    pesquisa("b_Cidade_Veiculo"),
    descricao("lbl_CIDADE_PLACA", "CIDADE_PLACA"),
    codigo("DB_TRANSPORTADORA", "TRANSPORTADORA", "Transportadora", true),
    pesquisa("b_transportadora"),
    descricao("lbl_RAZAO_SOCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA"),
    codigo("DB_CODIGO_MOTORISTA", "CODIGO_MOTORISTA", "Motorista", true),
    pesquisa("b_Motorista"),
    descricao("lbl_NOME_MOTORISTA", "NOME_MOTORISTA"),
    codigo("DB_ID_VIAGEM_TRANSPORTADORA", "ID_VIAGEM_TRANSPORTADORA", "Viagem"),
    pesquisa("SpeedButton6"),
    codigo("DB_ID_PRECO_FRETE", "ID_PRECO_FRETE", "Preço Frete"),
    pesquisa("B_Cidade_Destino"),
    campo("DB_PESO_FRETE", "PESO_FRETE", "Frete Peso/Vol"),
    campo("DB_VALOR_SUBTOTAL", "VALOR_SUBTOTAL", "Valor do Frete"),
    campo("DB_VALOR_SEC_CAT", "VALOR_SEC_CAT", "Sec/Cat"),
    campo("DB_VALOR_DESPESAS", "VALOR_DESPESAS", "Despesas"),
    campo("DB_VALOR_PEDAGIO", "VALOR_PEDAGIO", "Pedágio"),
    campo("DB_VALOR_OUTROS", "VALOR_OUTROS", "Outros"),
    campo("DB_BASE_CALCULO", "BASE_CALCULO", "Base de Cálculo"),
    campo("DB_ALIQUOTA", "ALIQUOTA", "Alíquota"),
    campo("DB_VALOR_ICMS", "VALOR_ICMS", "Valor do ICMS"),
    codigo("DB_SITUACAO_TRIBUTACAO_ICMS", "SITUACAO_TRIBUTACAO_ICMS", "Sit. Trib. ICMS"),
    pesquisa("bPesquisaSituacao"),
    campo("DB_ALIQUOTA_REDUCAO", "ALIQUOTA_REDUCAO", "Aliquota Red"),
    campo("DB_VALOR_TOTAL", "VALOR_TOTAL", "Total Prestação"),
    codigo("DB_CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", "CFOP"),
    pesquisa("b_buscaCFOP"),
};
const ui::FieldRow kCamposDados[] = {
    codigo("DB_ID_CIDADE_COLETA", "ID_CIDADE_COLETA", "Local de Coleta", true),
    pesquisa("b_Cidade_Coleta"),
    descricao("lbl_CIDADE_COLETA", "CIDADE_COLETA"),
    codigo("DB_ID_CIDADE_ENTREGA", "ID_CIDADE_ENTREGA", "Local da Entrega", true),
    pesquisa("b_Cidade_Entrega"),
    descricao("lbl_CIDADE_ENTREGA", "CIDADE_ENTREGA"),
    campo("DB_NUMERO_RNTRC", "NUMERO_RNTRC", "Nr. RNTRC"),
    campo("DB_SEGURADORA", "SEGURADORA", "Seguradora"),
    campo("DB_NUMERO_APOLICE", "NUMERO_APOLICE", "Nr. Apólice"),
    campo("DB_AVERBACAO", "AVERBACAO", "Averbação"),
};
// Page 2, two fields a line. Six rows open a cell, the measure unit list becomes the seventh, and
// the cargo description and the invoice grid follow on the lines below.
const ui::FieldRow kCamposNota[] = {
    codigo("DB_ID_NATUREZA_CARGA", "ID_NATUREZA_CARGA", "Natureza da Carga"),
    pesquisa("B_NaturezaCarga"),
    campo("DB_QTDE_VOLUMES", "QTDE_VOLUMES", "Quantidade"),
    campo("DB_ESPECIE", "ESPECIE", "Espécie"),
    campo("DB_PESO_FATURA", "PESO_FATURA", "Peso (Kg)"),
    campo("DB_M3_LITROS", "M3_LITROS", "M³ / L"),
    campo("DB_TOTAL_FATURA", "TOTAL_FATURA", "Valor da Mercadoria"),
};

// The rows at their cells, `porLinha` fields a line, each caption before its
// field; the rows beside a field share its cell.
std::vector<ui::FieldRow> emLinhas(std::span<const ui::FieldRow> linhas, int porLinha) {
    // Works on a copy, so the constant tables keep their rows without positions.
    std::vector<ui::FieldRow> postas(linhas.begin(), linhas.end());
    int n = 0;
    for (ui::FieldRow& r : postas) {
        // A row beside another takes no position and does not advance n; counting it would leave a
        // hole in the grid after each search button.
        if (r.beside) continue;
        r.line = n / porLinha;
        r.column = (n % porLinha) * 2 + 1;
        ++n;
    }
    return postas;
}

// The radio groups of the bill's kind: field, caption, items and their codes.
struct GrupoTela {
    const char* nome;
    const char* campo;
    const char* titulo;
    // The two lists run in parallel: the code at a position is what its item stores. Position and
    // code may differ: "Outros" is the third item of QUEMPAGA and stores 3, not 2.
    QStringList itens, codigos;
};

// The amounts whose exit recalculates the total. Calcula_Total reads the same five by name and
// adds VALOR_ICMS, so a new part has to be entered in both places.
const char* const kComposicao[] = {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO",
                                   "VALOR_OUTROS"};

// NF_PROPRIA_DESCRICAO and MODELO_DESCRICAO are worked out by the DECODEs of the invoice query;
// they exist for display and are not among the columns the update statements write.
const ui::ColumnSpec kColunasNotas[] = {
    {"colTipoNota", "NF_PROPRIA_DESCRICAO", "Tipo Nota", 80, true},
    {"colChave", "CHAVE_ACESSO_NFE", "Chave de Acesso", 300, true},
    {"colSerie", "SERIE", "Série", 45, true},
    {"colEspecie", "MODELO_DESCRICAO", "Espécie", 90, true},
    {"colDocumento", "NUMERO_DOCUMENTO", "Documento", 75, true},
    {"colEmissao", "DATA_EMISSAO", "Data Emissão", 80, true},
    {"colProdutos", "VALOR_PRODUTOS", "Total Produtos", 90, true},
    {"colTotal", "VALOR_TOTAL_NF", "Total Nota", 90, true},
    {"colCfop", "CODIGO_NATUREZA_OPERACAO", "CFOP", 50, true},
};

// Proposes the next bill number through three branches whose conditions exclude one another. The
// first two test in HAVING because MAX without GROUP BY returns a row even when WHERE matches
// nothing, so a test in WHERE would yield an extra number 1. With CONTROLA 1 and AMBIENTE 2, a
// highest number of 41 in the company gives 42; with CONTROLA 0 the maximum runs over all
// companies whose own parameter is 0 or null.
const char* const kSqlNumero = R"(SELECT /*PRG# 5129*/ NUMERO FROM (
SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 NUMERO FROM ZELTA_PEC.FRETE_CTRC F
 WHERE F.CODIGO_EMPRESA = :EMPRESA
HAVING :AMBIENTE = 2 AND NVL(:CONTROLA, 0) = 1
UNION ALL
SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM ZELTA_PEC.FRETE_CTRC F, ZELTA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0
HAVING :AMBIENTE = 2 AND NVL(:CONTROLA, 0) = 0
UNION ALL
SELECT ZELTA_MAT.GERAR_NUMERO_CTE(:EMPRESA) FROM DUAL WHERE :UTILIZA = 1 AND :AMBIENTE = 1))";

void informa(const QString& t) { ui::Dialogs::messageDlg(t, ui::mtInformation, ui::mbOK); }

// Null, empty and blanks alone count alike, so a code typed as two spaces is still missing.
bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }
// For codes where 0 also means not chosen. The order matters: the number is read after the field
// is known to hold something.
bool vazioOuZero(const db::Field& f) { return vazio(f) || f.asDecimal().isZero(); }

} // namespace

// Attaches the editor to the list's dataset. The list owns Q_Fretes and has to outlive the editor,
// since the fields, the hooks and the destructor reach it through lista_.
TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC* lista)
    : TF_DetailGrid2(lista),
      Q_ResponsavelSeguro(DataBaseName(), QStringLiteral("Q_ResponsavelSeguro")),
      Q_UnidadeMedida(DataBaseName(), QStringLiteral("Q_UnidadeMedida")),
      Q_FreteCTRCNota(DataBaseName(), QStringLiteral("Q_FreteCTRCNota")),
      lista_(lista) {
    // Fixed code lists selected from DUAL, so they need no table. The quoted names "Código" and
    // "Descrição" keep their case and accents and must match the keyField and listField that
    // montaTela gives the combo boxes. The code, not the text, is stored in the bill.
    Q_ResponsavelSeguro.sql().setText(QStringLiteral(
        "SELECT 0 \"Código\", 'Remetente' \"Descrição\" FROM DUAL UNION ALL SELECT 1, 'Expedidor' FROM DUAL "
        "UNION ALL SELECT 2, 'Recebedor' FROM DUAL UNION ALL SELECT 3, 'Destinatário' FROM DUAL "
        "UNION ALL SELECT 4, 'Emitente CTe' FROM DUAL UNION ALL SELECT 5, 'Tomador de Serviços' FROM DUAL"));
    Q_UnidadeMedida.sql().setText(
        QStringLiteral("SELECT 0 \"Código\", 'M3' \"Descrição\" FROM DUAL UNION ALL SELECT 1, 'KG' FROM DUAL "
                       "UNION ALL SELECT 2, 'TON' FROM DUAL UNION ALL SELECT 3, 'UNIDADE' FROM DUAL UNION ALL SELECT "
                       "4, 'LITROS' FROM DUAL"));
    montaTela();
    db::Query& q = lista_->Q_Fretes;
    // Defaults that need neither the company nor the server; FormShow adds the key, the number,
    // the series and the issue date. DATA_RETORNO is left null on purpose of the later steps:
    // DataEmissaoExit and BeforePost fill it from the issue date when it is empty.
    q.afterInsert = [](db::DataSet& d) {
        const auto poe = [&d](const char* c, const QVariant& v) { d.fieldByName(c).setValue(v); };
        poe("NOTA_PROPRIA", 1);
        poe("PROPRIEDADE_RURAL_REMETENTE", 0);
        poe("PROPRIEDADE_RURAL_DESTINATARIO", 0);
        poe("TIPO_VIAGEM", QStringLiteral("I"));
        poe("TIPO_CONHECIMENTO", QStringLiteral("N"));
        poe("SITUACAO_CTE", QStringLiteral("D"));
        poe("SITUACAO", QStringLiteral("P"));
        poe("TIPO_SERVICO", 0);
        poe("TIPO_FRETE", QStringLiteral("P"));
        // Starting at 0 lets the amounts be added from the first field on. CODIGO_FRETE and
        // LIBERADO are no amounts but start at 0 too; FormShow locks a bill whose LIBERADO is 1,
        // so a new one opens for typing.
        for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
                              "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE", "LIBERADO"})
            poe(c, 0);
    };
    // Runs for each post of Q_Fretes while the editor exists; an abort in BeforePost is what keeps
    // a refused row from being stored.
    q.beforePost = [this](db::DataSet& d) { BeforePost(d); };
    OnCommit = [this](bool exclusao) { OnCommitFrete(exclusao); };
}

// The beforePost hook captures this editor while the dataset belongs to the list. Left in place,
// the next post of the list would call into a destroyed object. Q_Fretes must still exist when
// this runs.
TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() {
    lista_->Q_Fretes.afterInsert = nullptr;
    lista_->Q_Fretes.beforePost = nullptr;
}

// Builds the screen in an order the later steps rely on: the tables of fields fill campos and
// botoes and the cell counters, the extra controls take the next cells, and the handlers come last
// because they look up their controls in those maps.
void TF_Fretes_CTRC_Detalhe::montaTela() {
    setObjectName(QStringLiteral("F_Fretes_CTRC_Detalhe"));
    setCaption(QStringLiteral("Detalhes Fretes"));
    setKeyPreview(true);
    // The base class works on the list's dataset itself, so what is typed here changes the list's
    // current row without being copied back.
    MainTable = &lista_->Q_Fretes;
    db::DataSource* fonte = &lista_->DS_Fretes;
    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    QGridLayout* grades[3];
    const char* paginas[3][2] = {
        {"TabCTRC", "&CTRC"}, {"TabDados", "Dados Adicionais"}, {"TabNota", "&Nota Fiscal Transportada"}};
    for (int p = 0; p < 3; ++p) {
        ui::TabSheet* pagina =
            PageControl1->addPage(QString::fromLatin1(paginas[p][0]), QString::fromUtf8(paginas[p][1]));
        auto* v = new QVBoxLayout(pagina);
        if (p == 0) {
            // The bill's kind: who pays, the price type, the trip and the service.
            const GrupoTela grupos[] = {
                {"rgQuemPaga",
                 "QUEMPAGA",
                 "Frete",
                 {QStringLiteral("Pago"), QStringLiteral("A Pagar"), QStringLiteral("Outros")},
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}},
                {"rgTipoPreco",
                 "TIPO_PRECO",
                 "Tipo de Frete ",
                 {QStringLiteral("Carne"), QStringLiteral("Farinha"), QStringLiteral("Sebo")},
                 {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
                {"rgTipoViagem",
                 "TIPO_VIAGEM",
                 "Tipo Viagem",
                 {QStringLiteral("Ida"), QStringLiteral("Volta")},
                 {QStringLiteral("I"), QStringLiteral("V")}},
                {"rgTipoServico",
                 "TIPO_SERVICO",
                 "Tipo Serviço",
                 {QStringLiteral("Normal"), QStringLiteral("Subcontratação")},
                 {QStringLiteral("0"), QStringLiteral("1")}},
            };
            auto* linhaGrupos = new QHBoxLayout;
            for (const GrupoTela& g : grupos) {
                auto* r = new ui::DBRadioGroup(QString::fromLatin1(g.nome), QString::fromUtf8(g.titulo), pagina);
                r->setItems(g.itens, g.codigos);
                r->setDataSource(fonte);
                r->setDataField(QString::fromLatin1(g.campo));
                linhaGrupos->addWidget(r);
                grupos_.insert(QString::fromLatin1(g.campo), r);
            }
            linhaGrupos->addStretch(1);
            v->addLayout(linhaGrupos);
        }
        grades[p] = new QGridLayout;
        v->addLayout(grades[p]);
        // The stretch at the end keeps the fields at the top of the page. The summary of page 0 is
        // later inserted just before it.
        v->addStretch(1);
    }
    // Page 0 takes three fields a row, the others two.
    const struct {
        std::span<const ui::FieldRow> linhas;
        int porLinha;
    } paginasCampos[3] = {{kCamposCTRC, 3}, {kCamposDados, 2}, {kCamposNota, 2}};
    // Cells already taken on each page. The count starts with the tables and goes on in poe, so
    // that a control made apart does not land on an occupied cell.
    int linha[3] = {0, 0, 0};
    for (int p = 0; p < 3; ++p) {
        for (const ui::FieldRow& r : paginasCampos[p].linhas) linha[p] += r.beside ? 0 : 1;
        // The last edit placed, to which the next search button is tied. It starts empty on each
        // page, so a button can't be linked to a field of the page before.
        ui::DBEdit* codigoAntes = nullptr;
        ui::placeFields(grades[p], emLinhas(paginasCampos[p].linhas, paginasCampos[p].porLinha), fonte,
                        PageControl1->pages().at(p), [&](QWidget* c, QLabel*) {
                            if (auto* e = qobject_cast<ui::DBEdit*>(c)) {
                                // Edits are found by column name, buttons by object name. Radio
                                // groups, check boxes and combo boxes are not in campos, so a
                                // lookup of QUEMPAGA there gives null.
                                campos.insert(e->dataField(), e);
                                codigoAntes = e;
                            } else if (auto* b = qobject_cast<ui::SpeedButton*>(c)) {
                                botoes.insert(b->objectName(), b);
                                pesquisafrete::LigaF3(codigoAntes, b);
                            }
                        });
    }
    // A field made apart takes the next cell of its page.
    const auto poe = [&](int pagina, const QString& titulo, QWidget* w) {
        const int porLinha = paginasCampos[pagina].porLinha;
        const int l = linha[pagina]++;
        QWidget* pai = PageControl1->pages().at(pagina);
        grades[pagina]->addWidget(new QLabel(titulo, pai), l / porLinha, (l % porLinha) * 2);
        grades[pagina]->addWidget(w, l / porLinha, (l % porLinha) * 2 + 1);
    };
    QWidget* p0 = PageControl1->pages().at(0);
    const auto rotulo = [](const char* nome, QWidget* pai) {
        auto* l = new QLabel(pai);
        l->setObjectName(QString::fromLatin1(nome));
        l->setWordWrap(true);
        return l;
    };
    // The parties' descriptions; a rural property shows its own instead of the entity's.
    lblNomeRemetente = rotulo("lblNomeRemetente", p0);
    lblEnderecoRemetente = rotulo("lblEnderecoRemetente", p0);
    lblCidadeRemetente = rotulo("lblCidadeRemetente", p0);
    lblUfRemetente = rotulo("lblUfRemetente", p0);
    lblCnpjRemetente = rotulo("lblCnpjRemetente", p0);
    lblIeRemetente = rotulo("lblIeRemetente", p0);
    lblNomeDestinatario = rotulo("lblNomeDestinatario", p0);
    lblCnpjDestinatario = rotulo("lblCnpjDestinatario", p0);
    lblIeDestinatario = rotulo("lblIeDestinatario", p0);
    lblPreco = rotulo("lblPreco", p0);
    lblValorTonelada = rotulo("lblValorTonelada", p0);
    cbRuralRemetente = new ui::DBCheckBox(QStringLiteral("cbRuralRemetente"), QStringLiteral("Pr. Rural"), p0);
    cbRuralDestinatario = new ui::DBCheckBox(QStringLiteral("cbRuralDestinatario"), QStringLiteral("Pr. Rural"), p0);
    for (auto [c, f] : {std::pair{cbRuralRemetente, "PROPRIEDADE_RURAL_REMETENTE"},
                        std::pair{cbRuralDestinatario, "PROPRIEDADE_RURAL_DESTINATARIO"}}) {
        // The stored values are 1 and 0, the same that afterInsert writes and FormShow tests
        // before it reads a rural property.
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        LigaCampo(c, fonte, f);
    }
    // The parties' summary below the fields: a party's name beside its
    // documents, its address on a line of its own, so that names and
    // addresses show whole and nothing else reads as part of an address.
    auto* resumo = new QGridLayout;
    int itemResumo = 0;
    const auto poeResumo = [&](const QString& titulo, QWidget* w, bool linhaInteira = false) {
        if (linhaInteira && itemResumo % 2 == 1) ++itemResumo;
        const int l = itemResumo;
        itemResumo += linhaInteira ? 2 : 1;
        resumo->addWidget(new QLabel(titulo, p0), l / 2, (l % 2) * 2);
        if (linhaInteira)
            resumo->addWidget(w, l / 2, 1, 1, 3);
        else
            resumo->addWidget(w, l / 2, (l % 2) * 2 + 1);
    };
    // Columns 1 and 3 hold the controls and share the spare width; the captions in 0 and 2 keep
    // the width of their text.
    resumo->setColumnStretch(1, 1);
    resumo->setColumnStretch(3, 1);
    auto* pagina0 = qobject_cast<QVBoxLayout*>(p0->layout());
    // The layout ends with the stretch, so count() - 1 is the place just before it. Page 0 holds
    // groups, fields and stretch, three entries, and the summary goes in at index 2.
    pagina0->insertLayout(pagina0->count() - 1, resumo);
    poeResumo(QStringLiteral("Remetente"), LinhaControles(p0, {cbRuralRemetente, lblNomeRemetente}));
    poeResumo(QStringLiteral("CNPJ / Inscrição Estadual"), LinhaControles(p0, {lblCnpjRemetente, lblIeRemetente}));
    poeResumo(QStringLiteral("Endereço"),
              LinhaControles(p0, {lblEnderecoRemetente, lblCidadeRemetente, lblUfRemetente}), true);
    poeResumo(QStringLiteral("Destinatário"), LinhaControles(p0, {cbRuralDestinatario, lblNomeDestinatario}));
    poeResumo(QStringLiteral("CNPJ / Inscrição Estadual"),
              LinhaControles(p0, {lblCnpjDestinatario, lblIeDestinatario}));
    // The consignee's documents are bound to columns of the bill and follow the dataset; the
    // sender's and the recipient's are plain labels that their exit handlers have to fill.
    poeResumo(QStringLiteral("Consignatário CNPJ / I.E."),
              LinhaControles(p0, {LigaCampo(new ui::DBText(QStringLiteral("lbl_CPF_CNPJ_CONSIGNATARIO"), p0), fonte,
                                            "CPF_CNPJ_CONSIGNATARIO"),
                                  LigaCampo(new ui::DBText(QStringLiteral("lbl_RG_INSC_CONSIGNATARIO"), p0), fonte,
                                            "RG_INSC_CONSIGNATARIO")}));
    // The freight's price closes the summary, on a line of its own.
    poeResumo(QStringLiteral("Preço"), LinhaControles(p0, {lblPreco, lblValorTonelada}), true);
    // The two code lists: who insures the cargo, and the unit of its measure.
    const std::tuple<int, const char*, const char*, db::Query*, db::DataSource*, const char*> listas[] = {
        {1, "DBLookupResponsavelSeguro", "RESPONSAVEL_SEGURO", &Q_ResponsavelSeguro, &DS_ResponsavelSeguro,
         "Responsável Seguro"},
        {2, "DBLookupUnidadeMedida", "UNIDADE_MEDIDA", &Q_UnidadeMedida, &DS_UnidadeMedida, "Unidade Medida"}};
    for (const auto& [pagina, nome, coluna, consulta, lista, titulo] : listas) {
        auto* c = new ui::DBLookupComboBox(QString::fromLatin1(nome), PageControl1->pages().at(pagina));
        c->keyField = QStringLiteral("Código");
        c->listField = QStringLiteral("Descrição");
        c->setListSource(lista);
        LigaCampo(c, fonte, coluna);
        // Kept by column so that FormShow can reload the lists once their queries are open; here
        // the queries are still closed.
        listasCodigo.insert(QString::fromLatin1(coluna), c);
        poe(pagina, QString::fromUtf8(titulo), c);
    }
    QWidget* p1 = PageControl1->pages().at(1);
    DBMemo1 = new ui::DBMemo(QStringLiteral("DBMemo1"), p1);
    LigaCampo(DBMemo1, fonte, "OBSERVACAO");
    DBMemo1->setMaximumHeight(90);
    const int lm = (linha[1] + 1) / 2;
    grades[1]->addWidget(new QLabel(QStringLiteral("Observações"), p1), lm, 0);
    grades[1]->addWidget(DBMemo1, lm, 1, 1, 3);
    QWidget* p2 = PageControl1->pages().at(2);
    lblNatureza = rotulo("lblNatureza", p2);
    grades[2]->addWidget(lblNatureza, (linha[2] + 1) / 2, 1);
    DBGridNotas = new ui::DataGrid(QStringLiteral("DBGridNotas"), p2);
    DBGridNotas->setDataSource(&DS_FreteCTRCNota);
    DBGridNotas->addColumns(kColunasNotas);
    grades[2]->addWidget(new QLabel(QStringLiteral("Dados Notas Fiscais Transportadas"), p2), (linha[2] + 3) / 2, 0, 1,
                         4);
    grades[2]->addWidget(DBGridNotas, (linha[2] + 5) / 2, 0, 1, 4);
    ClientLayout()->addWidget(PageControl1, 1);
    FirstTabField = campos.value(QStringLiteral("NUMERO_CTRC"));

    B_Adiciona = AdicionaBotao(QStringLiteral("B_Adiciona"), QStringLiteral("Inclui Nota"),
                               QStringLiteral("Inclui Itens Pedido"));
    // The member is B_AlteraNota but the control's object name is B_Altera; a search by object
    // name has to use the latter. B_ExcluiNota and B_Exclui differ in the same way.
    B_AlteraNota =
        AdicionaBotao(QStringLiteral("B_Altera"), QStringLiteral("Altera Nota"), QStringLiteral("Altera Itens Pedido"));
    B_ExcluiNota =
        AdicionaBotao(QStringLiteral("B_Exclui"), QStringLiteral("Exclui Nota"), QStringLiteral("Exclui Itens Pedido"));
    B_InsereObservacao =
        AdicionaBotao(QStringLiteral("B_InsereObservacao"), QStringLiteral("Insere Observação Padrão (F8)"));
    B_CondicoesEspeciais =
        AdicionaBotao(QStringLiteral("B_CondicoesEspeciais"), QStringLiteral("Condições Especiais de Transpoortes"));
    ui::bindClick(B_InsereObservacao, this, [this](QObject*) { B_InsereObservacaoClick(); });
    ui::bindClick(B_CondicoesEspeciais, this, [this](QObject*) { B_CondicoesEspeciaisClick(); });
    ui::bindClick(B_Adiciona, this, [this](QObject*) { B_AdicionaClick(); });
    ui::bindClick(B_AlteraNota, this, [this](QObject*) { B_AlteraNotaClick(); });
    ui::bindClick(B_ExcluiNota, this, [this](QObject*) { B_ExcluiNotaClick(); });
    // F8 anywhere and F3 in the observation insert the default observation.
    onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F8) return;
        // Sets the key to 0 to mark it as dealt with.
        key = 0;
        B_InsereObservacaoClick();
    };
    ui::ControlEvents::of(DBMemo1)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        B_InsereObservacaoClick();
    };
    LigaPesquisas();
    for (auto [c, h] : {std::pair{cbRuralRemetente, &TF_Fretes_CTRC_Detalhe::RuralRemetenteClick},
                        std::pair{cbRuralDestinatario, &TF_Fretes_CTRC_Detalhe::RuralDestinatarioClick}})
        connect(c, &QCheckBox::clicked, this, [this, h = h] { ui::runGuarded(this, [this, h] { (this->*h)(); }); });

    // The column must be one of the tables of fields: for another name campos.value gives a null
    // control and there is nothing to attach the handler to.
    const auto saida = [this](const char* c, void (TF_Fretes_CTRC_Detalhe::*h)()) {
        ui::ControlEvents::of(campos.value(QString::fromLatin1(c)))->onExit = [this, h] { (this->*h)(); };
    };
    saida("ID_ENTIDADE_REMETENTE", &TF_Fretes_CTRC_Detalhe::RemetenteExit);
    saida("ID_ENTIDADE_DESTINATARIO", &TF_Fretes_CTRC_Detalhe::DestinatarioExit);
    saida("ID_NATUREZA_CARGA", &TF_Fretes_CTRC_Detalhe::NaturezaCargaExit);
    saida("ID_PRECO_FRETE", &TF_Fretes_CTRC_Detalhe::PrecoFreteExit);
    saida("ALIQUOTA", &TF_Fretes_CTRC_Detalhe::AliquotaExit);
    saida("DATA_EMISSAO", &TF_Fretes_CTRC_Detalhe::DataEmissaoExit);
    saida("CODIGO_VEICULO", &TF_Fretes_CTRC_Detalhe::VeiculoExit);
    saida("SITUACAO_TRIBUTACAO_ICMS", &TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit);
    saida("ID_ENTIDADE_CONSIGNATARIO", &TF_Fretes_CTRC_Detalhe::ConsignatarioExit);
    saida("TRANSPORTADORA", &TF_Fretes_CTRC_Detalhe::TransportadoraExit);
    saida("CODIGO_MOTORISTA", &TF_Fretes_CTRC_Detalhe::MotoristaExit);
    saida("ID_PROPRIEDADE_REMETENTE", &TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit);
    saida("ID_PROPRIEDADE_DESTINATARIO", &TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit);
    saida("UF_PLACA_V", &TF_Fretes_CTRC_Detalhe::UfPlacaExit);
    saida("ID_CIDADE_PLACA", &TF_Fretes_CTRC_Detalhe::CidadePlacaExit);
    saida("ID_CIDADE_COLETA", &TF_Fretes_CTRC_Detalhe::CidadeColetaExit);
    saida("ID_CIDADE_ENTREGA", &TF_Fretes_CTRC_Detalhe::CidadeEntregaExit);
    // Leaving a part of the freight value recalculates the base and the total straight away.
    for (const char* c : kComposicao) saida(c, &TF_Fretes_CTRC_Detalhe::Calcula_Total);
    // Remembers the price as it was on entering. PrecoFreteExit compares with it, so passing
    // through the field without a change keeps a toll typed by hand.
    ui::ControlEvents::of(campos.value(QStringLiteral("ID_PRECO_FRETE")))->onEnter = [this] {
        v_old_id_preco_frete = campo("ID_PRECO_FRETE").value();
    };
    // Entering the freight value works it out again from the weight, so a weight changed just
    // before is taken in.
    ui::ControlEvents::of(campos.value(QStringLiteral("VALOR_SUBTOTAL")))->onEnter = [this] { CalculaValorFrete(); };
    // The order of the fields carries the tax: entering BASE_CALCULO sums the parts, leaving
    // ALIQUOTA works out VALOR_ICMS from that base, and entering VALOR_TOTAL sums again, now with
    // the new tax.
    for (const char* c : {"BASE_CALCULO", "VALOR_TOTAL"})
        ui::ControlEvents::of(campos.value(QString::fromLatin1(c)))->onEnter = [this] { Calcula_Total(); };

    // Both joins are outer joins, so an invoice without a row in NOTA_SAIDA or NOTA_FISCAL still
    // appears, with CHAVE_ACESSO null. The fixed order by key keeps the rows in place when
    // AbreNotas reopens the query.
    Q_FreteCTRCNota.sql().setText(QStringLiteral(
        "SELECT /*PRG# 5129*/ N.*, DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 'TERCEIROS') NF_PROPRIA_DESCRICAO, "
        "       DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO, NF.CHAVE_ACESSO "
        "  FROM ZELTA_PEC.FRETE_CTRC_NOTA N, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF "
        " WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC AND NS.SEQUENCIAL_NOTA_SAIDA (+) = N.SEQUENCIAL_NOTA_SAIDA "
        "   AND NF.ID_NOTA_FISCAL (+) = NS.ID_NOTA_FISCAL ORDER BY N.ID_FRETE_CTRC_NOTA"));
    // The columns written to the invoice table. Update and insert are both built from this list,
    // so a new column is added once here. The key is left out because the update must not change
    // it; the insert names it separately.
    static const char* const colunas[] = {"ID_FRETE_CTRC",
                                          "MODELO_NF",
                                          "NOTA_FISCAL_PROPRIA",
                                          "SEQUENCIAL_NOTA_SAIDA",
                                          "NUMERO_DOCUMENTO",
                                          "CHAVE_ACESSO_NFE",
                                          "SERIE",
                                          "DATA_EMISSAO",
                                          "CODIGO_NATUREZA_OPERACAO",
                                          "BASE_CALCULO_ICMS",
                                          "VALOR_ICMS",
                                          "BASE_CALCULO_ICMS_ST",
                                          "VALOR_ICMS_ST",
                                          "VALOR_PRODUTOS",
                                          "VALOR_TOTAL_NF"};
    QStringList sets, nomes, valores;
    for (const char* c : colunas) {
        const QString n = QString::fromLatin1(c);
        // arg replaces both places of %1, so SERIE becomes "SERIE = :SERIE" in the update, while
        // the insert takes SERIE as the name and :SERIE as the value.
        sets << QStringLiteral("%1 = :%1").arg(n);
        nomes << n;
        valores << u':' + n;
    }
    // The row is found by :OLD_ID_FRETE_CTRC_NOTA, the key as it was read, not as it may stand in
    // the edited row.
    UpdFreteCTRCNota.modifySQL().setText(QStringLiteral("update ZELTA_PEC.FRETE_CTRC_NOTA set ") +
                                         sets.join(QStringLiteral(", ")) +
                                         QStringLiteral(" where ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA"));
    UpdFreteCTRCNota.insertSQL().setText(
        QStringLiteral("insert into ZELTA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, %1) values "
                       "(:ID_FRETE_CTRC_NOTA, %2)")
            .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    UpdFreteCTRCNota.deleteSQL().setText(
        QStringLiteral("delete from ZELTA_PEC.FRETE_CTRC_NOTA where ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA"));
    // The query joins three tables, so its changes are kept in the cache and written through the
    // statements above, which touch FRETE_CTRC_NOTA alone.
    Q_FreteCTRCNota.setCachedUpdates(true);
    Q_FreteCTRCNota.setUpdateObject(&UpdFreteCTRCNota);
    Q_FreteCTRCNota.setKeyFields(QStringLiteral("ID_FRETE_CTRC_NOTA"));
    // Runs at each opening, including those of AbreNotas, and gives the amounts their money
    // format. findField with the null test lets a column be absent from the query.
    Q_FreteCTRCNota.afterOpen = [](db::DataSet& ds) {
        for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
                              "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
            if (db::Field* f = ds.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
    };
    // Owned by this editor as its parent; the three invoice buttons use this one form again and
    // again.
    F_Frete_CTRC_Nota = new TF_Frete_CTRC_Nota(this);
    // Tall enough for a long party name to take its second and third lines.
    resize(1100, 740);
}

// The field of the list's current row. Moving the list while the editor is open would change which
// bill these methods read and write.
db::Field& TF_Fretes_CTRC_Detalhe::campo(const char* nome) const { return lista_->Q_Fretes.fieldByName(nome); }

// Null counts as zero here, which suits sums and the test for a missing reduction rate. Where null
// and zero must differ, as in AliquotaExit, the field is read directly.
Decimal TF_Fretes_CTRC_Detalhe::decimal(const char* nome) const {
    const db::Field& f = campo(nome);
    return f.isNull() ? Decimal() : f.asDecimal();
}

// A company without a parameter row gives an empty value. Its toInt() is 0, so the tests for == 1
// in this editor then read as switched off.
QVariant TF_Fretes_CTRC_Detalhe::parametro(const char* coluna) const {
    const db::Query& p = lista_->Q_Parametros;
    return p.active() && !p.isEmpty() ? p.fieldByName(coluna).value() : QVariant();
}

// Gives a proposal, not a reservation: the clerk may change it and OnCommitFrete checks it at the
// save. When no branch of the query applies, or the result is null, the number is 1.
QVariant TF_Fretes_CTRC_Detalhe::PropoeNumero(int empresa, const QVariant& controla, const QVariant& utiliza,
                                              const QVariant& ambiente) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromLatin1(kSqlNumero));
    q.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    q.paramByName(QStringLiteral("CONTROLA")).setValue(controla);
    q.paramByName(QStringLiteral("UTILIZA")).setValue(utiliza);
    q.paramByName(QStringLiteral("AMBIENTE")).setValue(ambiente);
    q.open();
    return q.isEmpty() || q.fields().value(0)->isNull() ? QVariant(1) : q.fields().value(0)->value();
}

// Prepares the screen for the current row each time it is shown. The order counts: old values are
// remembered before the exit handlers run, entities are read before rural properties, and the
// locks are set last from the finished row.
void TF_Fretes_CTRC_Detalhe::FormShow(QObject* sender) {
    TF_DetailGrid2::FormShow(sender);
    // A new bill has no ID_FRETE_CTRC yet at this point, so the query opens without rows;
    // B_AdicionaClick opens it again once the bill is saved.
    AbreNotas();
    for (db::Query* q : {&Q_ResponsavelSeguro, &Q_UnidadeMedida}) {
        q->close();
        q->open();
    }
    for (ui::DBLookupComboBox* c : listasCodigo) c->reloadList();
    // While this is true PrecoFreteExit keeps the stored toll. That method already sets it back to
    // false, and the line after the handlers does so for a bill that has no price.
    InicForm = true;
    // Read before NaturezaCargaExit runs below: finding the same value there, it fills the
    // description but does not replace the stored CFOP.
    v_old_natureza_carga = campo("ID_NATUREZA_CARGA").value();
    PageControl1->setActivePage(PageControl1->pages().at(0));
    db::Query& q = lista_->Q_Fretes;
    if (q.state() == db::State::Insert) {
        // The key is drawn now rather than at the save, so the invoices can refer to it as soon as
        // the bill is stored.
        campo("ID_FRETE_CTRC").setValue(ProximoValorSequence(QStringLiteral("ZELTA_PEC.SQ_FRETE_CTRC")));
        campo("CODIGO_EMPRESA").setValue(lista_->empresa());
        campo("NUMERO_CTRC")
            .setValue(PropoeNumero(lista_->empresa(), parametro("CONTROLA_CTRC_EMPRESA"), parametro("UTILIZA_CTE"),
                                   parametro("IDENTIFICACAO_AMBIENTE_CTE")));
        // With both parameters at 1 the series is SERIE_CTE. Otherwise it comes from the order
        // category set for outgoing freight, and a missing or empty series there becomes "U".
        if (parametro("UTILIZA_CTE").toInt() == 1 && parametro("IDENTIFICACAO_AMBIENTE_CTE").toInt() == 1) {
            campo("SERIE").setValue(parametro("SERIE_CTE"));
        } else {
            const QVariant serie =
                db::Query::scalar(QStringLiteral("SELECT /*PRG# 5129*/ C.SERIE FROM ZELTA_VEN.CATEGORIA_PEDIDO C, "
                                                 "       ZELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E "
                                                 "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"),
                                  {{QStringLiteral("E"), lista_->empresa()}});
            campo("SERIE").setValue(serie.isNull() || serie.toString().isEmpty() ? QVariant(QStringLiteral("U"))
                                                                                 : serie);
        }
        // Uses the server's date, so a workstation with a wrong clock does not date the bill.
        campo("DATA_EMISSAO").setValue(DataHoraServidor().date());
        campos.value(QStringLiteral("PLACA"))->setEditMask(QStringLiteral("lll 9a99"));
        // The codes of the radio groups: 0 is "Pago" and 3 is "Sebo". A freight price chosen later
        // replaces the second with its own type.
        campo("QUEMPAGA").setValue(0);
        campo("TIPO_PRECO").setValue(3);
    } else {
        // The labels of a stored bill are not bound to the dataset, so the exit handlers are run
        // to fill them. The tests come first because a handler may complain about an empty code:
        // NaturezaCargaExit shows a message and moves the focus.
        if (!vazioOuZero(campo("ID_ENTIDADE_REMETENTE"))) RemetenteExit();
        if (!vazioOuZero(campo("ID_ENTIDADE_DESTINATARIO"))) DestinatarioExit();
        if (!vazioOuZero(campo("ID_NATUREZA_CARGA"))) NaturezaCargaExit();
        if (!vazioOuZero(campo("ID_PRECO_FRETE"))) PrecoFreteExit();
        // After the entities, because the rural property's own description takes the place of the
        // one RemetenteExit has just written.
        if (campo("PROPRIEDADE_RURAL_REMETENTE").asInteger() == 1 && !vazioOuZero(campo("ID_PROPRIEDADE_REMETENTE")))
            PropriedadeRemetenteExit();
        if (campo("PROPRIEDADE_RURAL_DESTINATARIO").asInteger() == 1 &&
            !vazioOuZero(campo("ID_PROPRIEDADE_DESTINATARIO")))
            PropriedadeDestinatarioExit();
    }
    MostraRural(true, false);
    MostraRural(false, false);
    InicForm = false;
    // Without a vehicle code the brand and the plates are typed by hand; with one they come from
    // the vehicle's register and are locked.
    HabilitaBotoesVeiculo(vazio(campo("CODIGO_VEICULO")));
    SituacaoTributariaExit();
    // A released bill is changed only after its release for change.
    const bool liberado = campo("LIBERADO").asInteger() == 1;
    for (int p : {0, 1}) PageControl1->pages().at(p)->setEnabled(!liberado);
    for (ui::SpeedButton* b : {B_Adiciona, B_AlteraNota, B_ExcluiNota}) b->setEnabled(!liberado);
}

// Fills the sender's labels and clears them when the entity is not found. It writes nothing to the
// bill, but lblUfRemetente is also input: Frete_Natureza_Operacao takes the state of origin from
// that label.
void TF_Fretes_CTRC_Detalhe::RemetenteExit() {
    db::Query e(DataBaseName());
    // In Oracle a null joined with || counts as empty text, so an address without a number ends in
    // a blank, which TRIM removes.
    e.sql().setText(
        QStringLiteral("SELECT NOME, TRIM(ENDERECO || ' ' || NUMERO) ENDERECO, CIDADE, UF, CPF_CNPJ, RG_INSCRICAO "
                       "  FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"));
    e.paramByName(QStringLiteral("E")).setValue(campo("ID_ENTIDADE_REMETENTE").value());
    e.open();
    const auto texto = [&e](const char* c) { return e.isEmpty() ? QString() : e.fieldByName(c).asString(); };
    const std::pair<QLabel*, const char*> rotulos[] = {
        {lblNomeRemetente, "NOME"}, {lblEnderecoRemetente, "ENDERECO"}, {lblCidadeRemetente, "CIDADE"},
        {lblUfRemetente, "UF"},     {lblCnpjRemetente, "CPF_CNPJ"},     {lblIeRemetente, "RG_INSCRICAO"}};
    for (const auto& [l, c] : rotulos) l->setText(texto(c));
}

// Shows the recipient and, when it is new, copies its address into the bill. An entity that is not
// found clears the three labels and leaves the bill's address and its locks as they were.
void TF_Fretes_CTRC_Detalhe::DestinatarioExit() {
    db::Query e(DataBaseName());
    e.sql().setText(
        QStringLiteral("SELECT NOME, TRIM(ENDERECO || ' ' || NUMERO) ENDERECO, CIDADE, UF, TIPO_ENTIDADE, CPF_CNPJ, "
                       "       RG_INSCRICAO FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"));
    e.paramByName(QStringLiteral("E")).setValue(campo("ID_ENTIDADE_DESTINATARIO").value());
    e.open();
    lblNomeDestinatario->setText(e.isEmpty() ? QString() : e.fieldByName("NOME").asString());
    lblCnpjDestinatario->setText(e.isEmpty() ? QString() : e.fieldByName("CPF_CNPJ").asString());
    lblIeDestinatario->setText(e.isEmpty() ? QString() : e.fieldByName("RG_INSCRICAO").asString());
    if (e.isEmpty()) return;
    db::Query& q = lista_->Q_Fretes;
    // A stored bill with the same recipient keeps its own address. Without this test, opening it
    // for change would overwrite an address typed for a foreign recipient with the one in the
    // register.
    const bool mudou = q.state() == db::State::Insert ||
                       campo("ID_ENTIDADE_DESTINATARIO").value() != campo("ID_ENTIDADE_DESTINATARIO").oldValue();
    if (mudou && q.state() != db::State::Browse) {
        campo("ENDERECO_DESTINATARIO").setValue(e.fieldByName("ENDERECO").value());
        campo("CIDADE_DESTINATARIO").setValue(e.fieldByName("CIDADE").value());
        campo("UF_DESTINATARIO").setValue(e.fieldByName("UF").value());
    }
    // Entity type "E" may have its address typed over in the bill; for the others the three fields
    // are read only and show what was copied.
    const bool estrangeiro = e.fieldByName("TIPO_ENTIDADE").asString() == QLatin1String("E");
    for (const char* c : {"ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO"})
        campos.value(QString::fromLatin1(c))->setReadOnly(!estrangeiro);
}

// Requires the nature of the cargo, shows its description and, when it changed, looks for the CFOP
// again.
void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit() {
    v_new_natureza_carga = campo("ID_NATUREZA_CARGA").value();
    if (vazio(campo("ID_NATUREZA_CARGA"))) {
        informa(QStringLiteral("A Natureza da Carga é de preenchimento Obrigatório!"));
        campos.value(QStringLiteral("ID_NATUREZA_CARGA"))->setFocus();
        return;
    }
    lblNatureza->setText(
        db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :N"),
                          {{QStringLiteral("N"), v_new_natureza_carga}})
            .toString());
    // Compares with the nature the bill had when the editor opened. FormShow therefore passes
    // through here without touching the CFOP, and so does a clerk who goes back to the first
    // choice.
    if (v_new_natureza_carga != v_old_natureza_carga && lista_->Q_Fretes.state() != db::State::Browse)
        Frete_Natureza_Operacao(campo("QUEMPAGA").asInteger(), lblUfRemetente->text(),
                                campo("UF_DESTINATARIO").asString());
}

// Proposes the CFOP for the pair of states. A state that is blank or "-" ends with a message, and
// QuemPaga is checked for its range 0 to 3 but takes no part in the search.
void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente,
                                                     const QString& UF_Destinatario) {
    const auto semUf = [](const QString& uf) { return uf.trimmed().isEmpty() || uf.trimmed() == QLatin1String("-"); };
    if (semUf(UF_Remetente)) return informa(QStringLiteral("U.F. do Remetente inexistente ou não Informado!"));
    if (semUf(UF_Destinatario)) return informa(QStringLiteral("U.F. do Destinatário inexistente ou não Informado!"));
    if (QuemPaga < 0 || QuemPaga > 3) return informa(QStringLiteral("Tipo de Frete(Pago/A Pagar) não Informado!"));
    // Several rows may exist for the same pair of states; the order makes the lowest ID the one
    // read. With IDs 4 and 9 for the same origin and destination, the CFOP of 4 is used.
    const QVariant cfop = db::Query::scalar(
        QStringLiteral("SELECT /*PRG# 5129*/ F.CODIGO_NATUREZA_OPERACAO "
                       "  FROM ZELTA_VEN.NATUREZA_OPERACAO_FRETE F "
                       " WHERE F.UF_ORIGEM = :O AND F.UF_DESTINO = :D "
                       " ORDER BY F.ID_NATUREZA_OPERACAO_FRETE"),
        {{QStringLiteral("O"), UF_Remetente.trimmed()}, {QStringLiteral("D"), UF_Destinatario.trimmed()}});
    // No row for the pair leaves the CFOP as it is, so one typed by hand is kept.
    if (cfop.isValid() && !cfop.isNull()) campo("CODIGO_NATUREZA_OPERACAO").setValue(cfop.toString());
}

// Reads the chosen price into Valor_Frete, on which CalculaValorFrete depends, and carries it
// through to the total. In browse state it refreshes the labels and writes nothing to the bill.
void TF_Fretes_CTRC_Detalhe::PrecoFreteExit() {
    db::Field& preco = campo("ID_PRECO_FRETE");
    // An empty price also resets Valor_Frete; otherwise the next calculation would still use the
    // price chosen before. The freight value already in the bill is not changed here.
    if (vazioOuZero(preco)) {
        Valor_Frete = Decimal();
        lblValorTonelada->clear();
        InicForm = false;
        return;
    }
    db::Query p(DataBaseName());
    p.sql().setText(QStringLiteral(
        "SELECT /*PRG# 5129*/ VALOR_FRETE, NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, COMPLEMENTO_CIDADE, TIPO_FRETE "
        "  FROM ZELTA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :P AND CODIGO_EMPRESA = :E"));
    // The price is searched within the selected company, so a code that belongs to another company
    // counts as invalid and is cleared from the bill.
    p.paramByName(QStringLiteral("P")).setValue(preco.value());
    p.paramByName(QStringLiteral("E")).setValue(lista_->empresa());
    p.open();
    if (p.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Código preço frete inválido"), ui::mtError, ui::mbOK);
        preco.clear();
        campos.value(QStringLiteral("ID_PRECO_FRETE"))->setFocus();
        return;
    }
    Valor_Frete = p.fieldByName("VALOR_FRETE").asDecimal();
    lblPreco->setText(p.fieldByName("COMPLEMENTO_CIDADE").asString());
    const bool editando = lista_->Q_Fretes.state() != db::State::Browse;
    if (editando) {
        campo("TIPO_PRECO").setValue(p.fieldByName("TIPO_FRETE").value());
        // A new price brings its toll; opening the bill keeps the stored one.
        if (!InicForm && preco.value() != v_old_id_preco_frete)
            campo("VALOR_PEDAGIO").setAsDecimal(p.fieldByName("VALOR_PEDAGIO").asDecimal());
    }
    lblValorTonelada->setText(ui::valueText(ui::ValueKind::Money, Valor_Frete));
    // The freight value has to come first, since the total reads VALOR_SUBTOTAL from the bill. The
    // toll set above goes into the same sum.
    if (editando) {
        CalculaValorFrete();
        Calcula_Total();
    }
    InicForm = false;
}

// Weight times price is left to ValorFrete; when it gives no value, the amount already in the bill
// stays, so a freight value typed by hand is not wiped out.
void TF_Fretes_CTRC_Detalhe::CalculaValorFrete() {
    if (lista_->Q_Fretes.state() == db::State::Browse) return;
    if (const auto v = fretectrc::ValorFrete(decimal("PESO_FRETE"), Valor_Frete))
        campo("VALOR_SUBTOTAL").setAsDecimal(*v);
}

// Works out base and total together from the parts as they stand in the bill, null parts as zero.
// ICMS_PAGO_TOMADOR goes along as a number, 0 when the company has no parameters.
void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
    if (lista_->Q_Fretes.state() == db::State::Browse) return;
    const fretectrc::Composicao c{decimal("VALOR_SUBTOTAL"), decimal("VALOR_SEC_CAT"), decimal("VALOR_DESPESAS"),
                                  decimal("VALOR_PEDAGIO"),  decimal("VALOR_OUTROS"),  decimal("VALOR_ICMS")};
    const fretectrc::Totais t = fretectrc::CalculaTotal(c, parametro("ICMS_PAGO_TOMADOR").toInt());
    campo("BASE_CALCULO").setAsDecimal(t.baseCalculo);
    campo("VALOR_TOTAL").setAsDecimal(t.valorTotal);
}

// Works out the tax when the rate is left. The total takes the new tax at the next Calcula_Total,
// for instance on entering VALOR_TOTAL.
void TF_Fretes_CTRC_Detalhe::AliquotaExit() {
    if (lista_->Q_Fretes.state() == db::State::Browse) return;
    // Hands on null as no value rather than as zero, so that ValorIcms can tell a rate not
    // informed from a rate of 0. Without a result VALOR_ICMS keeps its amount.
    const auto opcional = [this](const char* c) -> std::optional<Decimal> {
        const db::Field& f = campo(c);
        return f.isNull() ? std::nullopt : std::optional<Decimal>(f.asDecimal());
    };
    if (const auto icms = fretectrc::ValorIcms(opcional("BASE_CALCULO"), opcional("ALIQUOTA")))
        campo("VALOR_ICMS").setAsDecimal(*icms);
}

// Proposes the issue date as the return date while that is empty; a date already there stays.
// BeforePost repeats this for a bill whose issue date field was never left.
void TF_Fretes_CTRC_Detalhe::DataEmissaoExit() {
    if (lista_->Q_Fretes.state() != db::State::Browse && campo("DATA_RETORNO").isNull())
        campo("DATA_RETORNO").setValue(campo("DATA_EMISSAO").value());
}

// Opens or locks the vehicle data as a group. SpeedButton3 is the search beside UF_PLACA_V, and
// its lock must follow the field's, or the search could still be opened for a locked value.
void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool habilita) {
    for (const char* c : {"MARCA_VEICULO", "PLACA", "UF_PLACA_V", "PLACA_CARRETA"}) {
        ui::DBEdit* e = campos.value(QString::fromLatin1(c));
        e->setReadOnly(!habilita);
        e->setStyleSheet(habilita ? QString() : QStringLiteral("background: #f0f0f0;"));
    }
    botoes.value(QStringLiteral("SpeedButton3"))->setEnabled(habilita);
}

// Brings brand and plates from the vehicle's register and locks them. An empty code unlocks them
// for typing, and this is tested before the browse state because it writes nothing to the bill.
void TF_Fretes_CTRC_Detalhe::VeiculoExit() {
    const db::Field& veiculo = campo("CODIGO_VEICULO");
    if (vazio(veiculo)) return HabilitaBotoesVeiculo(true);
    if (lista_->Q_Fretes.state() == db::State::Browse) return;
    db::Query e(DataBaseName());
    // The brand is joined with an outer join, so a vehicle without one is still found and its
    // MARCA_VEICULO becomes null.
    e.sql().setText(
        QStringLiteral("SELECT /*PRG # 4233*/ SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30), "
                       "       SUBSTR(M.DESCRICAO, 1, 15), E.NUMERO_PLACA, E.UF_PLACA, E.PLACA_CARRETA "
                       "  FROM ZELTA_FRO.EQUIPAMENTO E, ZELTA_FRO.MARCA M "
                       " WHERE E.CODIGO_EQUIPAMENTO = :V AND M.ID_MARCA (+) = E.ID_MARCA"));
    e.paramByName(QStringLiteral("V")).setValue(veiculo.value());
    e.open();
    // A row whose description is null counts as not found too. The focus goes back to the code and
    // the vehicle data stay open.
    if (e.isEmpty() || e.fields().value(0)->isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("O veículo informado não existe cadastrado no módulo patrimonial!"),
                                ui::mtError, ui::mbOK);
        campos.value(QStringLiteral("CODIGO_VEICULO"))->setFocus();
        return HabilitaBotoesVeiculo(true);
    }
    campo("DESCRICAO_VEICULO").setValue(e.fields().value(0)->value());
    campo("MARCA_VEICULO").setValue(e.fields().value(1)->value());
    campo("PLACA").setValue(e.fields().value(2)->value());
    campo("UF_PLACA_V").setValue(e.fields().value(3)->value());
    campo("PLACA_CARRETA").setValue(e.fields().value(4)->value());
    HabilitaBotoesVeiculo(false);
}

// Opens the reduction rate when the tax situation has a reduction type. MAX with NVL returns one
// row even for an unknown code, so that case reads as 0 and locks the field. The amount in the
// field is not changed; ChecaGravacao asks for it under the same condition.
void TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit() {
    const int reducao =
        db::Query::scalar(QStringLiteral("SELECT NVL(MAX(CODIGO_TIPO_REDUCAO), 0) FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                                         " WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"),
                          {{QStringLiteral("S"), campo("SITUACAO_TRIBUTACAO_ICMS").asString()}}, 0)
            .toInt();
    ui::DBEdit* e = campos.value(QStringLiteral("ALIQUOTA_REDUCAO"));
    e->setEnabled(reducao != 0);
}

// Adds the company's default text below what is there, or puts it in alone when the observation is
// empty. From browse state Altera is called first, because the field is written further on.
void TF_Fretes_CTRC_Detalhe::B_InsereObservacaoClick() {
    if (lista_->Q_Fretes.state() == db::State::Browse) Altera();
    const QString atual = campo("OBSERVACAO").asString();
    // A text of 92 characters still takes the default text; one of 93 is refused with the message.
    if (atual.size() > 92)
        return ui::Dialogs::messageDlg(QStringLiteral("Não há espaço suficiente para colar a Observação padrão!!!"),
                                       ui::mtInformation, ui::mbOK),
               void();
    const QString padrao = parametro("OBSERVACAO_CTRC").toString();
    campo("OBSERVACAO").setValue(atual.isEmpty() ? padrao : atual + u'\n' + padrao);
}

// Returns the first reason to refuse the bill, with the page and the field to show, or nothing
// when it may be stored. It shows no message and changes nothing, which lets Grava call it ahead
// of time and BeforePost call it again to act on the answer. The order of the tests decides which
// message the clerk sees.
std::optional<TF_Fretes_CTRC_Detalhe::Recusa> TF_Fretes_CTRC_Detalhe::ChecaGravacao() {
    using R = Recusa;
    if (vazio(campo("NUMERO_CTRC")))
        return R{QStringLiteral("É necessário Informar o número CTRC!"), 0, QStringLiteral("NUMERO_CTRC")};
    if (campo("DATA_EMISSAO").isNull())
        return R{QStringLiteral("É necessário Informar a data de Emissão!"), 0, QStringLiteral("DATA_EMISSAO")};
    if (parametro("UTILIZA_CTE").toInt() == 1) {
        // The extra demands of a company that issues CT-e, each with the page that holds its
        // field. They test for missing values, not for zero: a sender of 0 passes here and is
        // refused by the general list further down.
        const struct {
            const char *campo, *mensagem;
            int pagina;
        } cte[] = {{"ID_CIDADE_COLETA", "É necessário Informar o Local de Coleta!", 1},
                   {"TOTAL_FATURA", "É necessário Informar o Valor da Fatura!", 2},
                   {"ID_CIDADE_ENTREGA", "É necessário Informar o Local da Entrega!", 1},
                   {"ID_ENTIDADE_REMETENTE", "É necessário Informar dados do Remetente!", 0},
                   {"ID_ENTIDADE_DESTINATARIO", "É necessário Informar dados do Destinatário!", 0},
                   {"SITUACAO_TRIBUTACAO_ICMS", "É necessário Informar a Situação Tributária do ICMS!", 0}};
        for (const auto& c : cte)
            if (vazio(campo(c.campo))) return R{QString::fromUtf8(c.mensagem), c.pagina, QString::fromLatin1(c.campo)};
        // The row is read once and used twice: here to demand a reduction rate, and at the end of
        // this block to refuse a tax situation that does not exist, after the messages about
        // missing fields.
        db::Query st(DataBaseName());
        st.sql().setText(
            QStringLiteral("SELECT NVL(CODIGO_TIPO_REDUCAO, 0) FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                           " WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"));
        st.paramByName(QStringLiteral("S")).setValue(campo("SITUACAO_TRIBUTACAO_ICMS").asString());
        st.open();
        // A null rate and a rate of 0 are refused alike, since decimal turns null into zero.
        if (!st.isEmpty() && st.fields().value(0)->asInteger() != 0 && decimal("ALIQUOTA_REDUCAO").isZero())
            return R{QStringLiteral("É necessário informar o campo Alíquota de Redução!"), 0,
                     QStringLiteral("ALIQUOTA_REDUCAO")};
        if (vazio(campo("CODIGO_NATUREZA_OPERACAO")))
            return R{QStringLiteral("É necessário Informar o CFOP."), 0, QStringLiteral("CODIGO_NATUREZA_OPERACAO")};
        if (vazio(campo("QUEMPAGA")))
            return R{QStringLiteral("É necessário Informar o campo Quem Paga do Frete!"), 0,
                     QStringLiteral("QUEMPAGA")};
        if (vazio(campo("CODIGO_VEICULO")))
            return R{QStringLiteral("É necessário Informar o campo Código Veículo!"), 0,
                     QStringLiteral("CODIGO_VEICULO")};
        if (st.isEmpty())
            return R{QStringLiteral("Situação Tributária ICMS inexistente !"), 0,
                     QStringLiteral("SITUACAO_TRIBUTACAO_ICMS"), true};
    }
    // Demands that hold for every company, with or without CT-e. Zero counts as missing here.
    const struct {
        const char *campo, *mensagem;
        int pagina;
    } obrigatorios[] = {{"ID_ENTIDADE_REMETENTE", "O campo Entidade do Remetente não foi informado!", 0},
                        {"ID_ENTIDADE_DESTINATARIO", "O campo Entidade do Destinatário não foi informado!", 0},
                        {"ID_NATUREZA_CARGA", "O campo Natureza Carga não foi informado!", 2},
                        {"ID_CIDADE_COLETA", "O campo Local de Coleta não foi informado!", 1},
                        {"ID_CIDADE_ENTREGA", "O campo Local de Entrega não foi informado!", 1}};
    for (const auto& c : obrigatorios)
        if (vazioOuZero(campo(c.campo)))
            return R{QString::fromUtf8(c.mensagem), c.pagina, QString::fromLatin1(c.campo)};
    if (vazio(campo("CODIGO_NATUREZA_OPERACAO")))
        return R{QStringLiteral("O campo CFOP não foi informado!"), 0, QStringLiteral("CODIGO_NATUREZA_OPERACAO")};
    // The CFOP is text in the bill and a number in the register. Text that is no number is treated
    // as not found without a query, and decimals are cut off: 5353.9 is looked up as 5353.
    const std::optional<Decimal> cfop = Decimal::tryParse(campo("CODIGO_NATUREZA_OPERACAO").asString());
    const int existe =
        cfop ? db::Query::scalar(QStringLiteral("SELECT COUNT(1) FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                                " WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
                                 {{QStringLiteral("C"), cfop->truncated(0).toVariant()}}, 0)
                   .toInt()
             : 0;
    // The code must exist with OPERACAO 'S'; one registered with another operation is refused with
    // the same message.
    if (existe == 0)
        return R{QStringLiteral("Natureza de Operação inexistente !"), 0, QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                 true};
    return std::nullopt;
}

// The last step before the row is written: completes it, checks it and stops the post with an
// abort when something is missing. The filling comes first, so the checks and the database see the
// finished row.
void TF_Fretes_CTRC_Detalhe::BeforePost(db::DataSet& d) {
    if (campo("DATA_RETORNO").isNull()) campo("DATA_RETORNO").setValue(campo("DATA_EMISSAO").value());
    // The text typed in the observation goes in capitals.
    campo("OBSERVACAO")
        .setValue(campo("OBSERVACAO").isNull() ? QVariant() : QVariant(campo("OBSERVACAO").asString().toUpper()));
    // Stamps the company selected in the list at each post, not just for a new bill.
    campo("CODIGO_EMPRESA").setValue(lista_->empresa());
    // The user and the mark of change belong to an edited bill; an inserted one is left without
    // them.
    if (d.state() == db::State::Edit) {
        campo("USUARIO_ALTERACAO").setValue(UsuarioAtual());
        campo("ALTERADO").setValue(1);
    }
    if (const std::optional<Recusa> r = ChecaGravacao()) {
        ui::Dialogs::messageDlg(r->mensagem, r->erro ? ui::mtError : ui::mtInformation, ui::mbOK);
        // The page is opened before the focus is set, because the field may be on a page that is
        // not showing.
        PageControl1->setActivePage(PageControl1->pages().at(r->pagina));
        // Just the edits are in campos. A refusal about QUEMPAGA, a radio group, shows the page
        // and the message but moves no focus.
        if (ui::DBEdit* e = campos.value(r->campo)) e->setFocus();
        zelta::abort();
    }
    // A CT-e names the carrier registration of the vehicle.
    const db::Field& veiculo = campo("CODIGO_VEICULO");
    // Looks at the vehicle's register, not at the NUMERO_RNTRC typed in the bill. The refusal is
    // for a vehicle that is found with its RNTRC null.
    if (!vazioOuZero(veiculo) && parametro("UTILIZA_CTE").toInt() == 1) {
        db::Query e(DataBaseName());
        e.sql().setText(QStringLiteral("SELECT RNTRC FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :V"));
        e.paramByName(QStringLiteral("V")).setValue(veiculo.value());
        e.open();
        if (!e.isEmpty() && e.fields().value(0)->isNull()) {
            ui::Dialogs::messageDlg(
                QStringLiteral(
                    "É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!"),
                ui::mtError, ui::mbOK);
            zelta::abort();
        }
    }
}

// The save's questions, asked before its transaction opens: a clerk reading
// one holds no workstation's writes. The refusals stay in BeforePost, inside
// the transaction (their notices show after its rollback); a row they will
// refuse is not asked about.
void TF_Fretes_CTRC_Detalhe::Grava() {
    ExecutaOnExit();
    // The silent check decides whether to ask at all. For a bill without a CFOP the questions are
    // skipped and GravaRegistro leads to BeforePost, which shows that message.
    if (editando() && !ChecaGravacao()) PerguntasDaGravacao();
    GravaRegistro();
}

// Asks about what is doubtful but allowed. Any answer other than yes aborts, which leaves Grava
// before GravaRegistro is reached, so the bill stays open as typed.
void TF_Fretes_CTRC_Detalhe::PerguntasDaGravacao() {
    const db::Field& viagem = campo("ID_VIAGEM_TRANSPORTADORA");
    if (!vazioOuZero(viagem)) {
        // Counts the trip with the bill's driver and plate. In SQL a null matches nothing, so a
        // bill without a driver or a plate counts 0 and the question is asked.
        const int mesma =
            db::Query::scalar(QStringLiteral("SELECT COUNT(1) FROM ZELTA_VEN.VIAGEM_TRANSPORTADORA "
                                             " WHERE ID_VIAGEM_TRANSPORTADORA = :V AND CODIGO_MOTORISTA = :M "
                                             "   AND PLACA_VEICULO = :P"),
                              {{QStringLiteral("V"), viagem.value()},
                               {QStringLiteral("M"), campo("CODIGO_MOTORISTA").value()},
                               {QStringLiteral("P"), campo("PLACA").value()}},
                              0)
                .toInt();
        if (mesma == 0 && ui::Dialogs::messageDlg(
                              QStringLiteral("Esta viagem não possui a mesma placa e motorista informados no CTRC. "
                                             "Deseja Continuar? "),
                              ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            zelta::abort();
    }
    // The Sintegra file's record 70 needs the transported invoice's data.
    const int registro70 =
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG# 5129*/ NVL(MAX(C.REGISTRO_70), 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO C, "
                           "       ZELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E "
                           "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"),
            {{QStringLiteral("E"), lista_->empresa()}}, 0)
            .toInt();
    // One missing item out of the series, issue date, total and model is enough. These are columns
    // of the bill itself, not of the invoice rows on page 2.
    const bool faltaNota = vazio(campo("SERIE_NF_TRANSPORTADA")) || campo("EMISSAO_NF_TRANSPORTADA").isNull() ||
                           campo("TOTAL_NF_TRANSPORTADA").isNull() || vazio(campo("MODELO_NF_TRANSPORTADA"));
    if (registro70 == 1 && faltaNota &&
        ui::Dialogs::messageDlg(
            QStringLiteral("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está "
                           "parametrizada para gerar o arquivo 70 do Sintegra,e está faltando informar alguns campos "
                           "referente a nota fiscal transportada, essas informações são necessárias para geração do "
                           "Sintegra. Deseja Continuar? "),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        zelta::abort();
}

// Inside the save's transaction: the proposal takes no lock, so a number
// another bill of the company took meanwhile is refused here.
void TF_Fretes_CTRC_Detalhe::OnCommitFrete(bool exclusao) {
    // A deletion takes no number, so there is nothing to compare.
    if (exclusao) return;
    // The bill's own ID is left out of the count, so changing a stored bill without touching its
    // number passes. If number 42 is already held by another ID of the company, the count is 1 and
    // the save is refused.
    const int iguais =
        db::Query::scalar(QStringLiteral("SELECT COUNT(1) FROM ZELTA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E "
                                         "   AND NUMERO_CTRC = :N AND ID_FRETE_CTRC <> :ID"),
                          {{QStringLiteral("E"), campo("CODIGO_EMPRESA").value()},
                           {QStringLiteral("N"), campo("NUMERO_CTRC").value()},
                           {QStringLiteral("ID"), campo("ID_FRETE_CTRC").value()}},
                          0)
            .toInt();
    // The exception, unlike a message, makes the commit fail, and it names the number so that the
    // clerk can type another.
    if (iguais > 0)
        throw Exception(
            QStringLiteral("O número de CTRC %1 já pertence a outro frete desta empresa! Informe outro número.")
                .arg(campo("NUMERO_CTRC").asString()));
}

// --- Transported invoices ----------------------------------------------------------------------

void TF_Fretes_CTRC_Detalhe::AbreNotas() {
    // Closed and opened again so that the query runs with the current bill's key; the grid then
    // shows the rows as the database has them.
    Q_FreteCTRCNota.close();
    Q_FreteCTRCNota.paramByName(QStringLiteral("ID_FRETE_CTRC")).setValue(campo("ID_FRETE_CTRC").value());
    Q_FreteCTRCNota.open();
}

// An invoice row refers to its bill, so a bill being inserted or changed is saved first and then
// taken back into change through Altera. If the clerk answers no to a question of the save, the
// abort ends the method and the invoice form does not open.
void TF_Fretes_CTRC_Detalhe::B_AdicionaClick() {
    db::Query& q = lista_->Q_Fretes;
    if (q.state() == db::State::Insert || q.state() == db::State::Edit) {
        Grava();
        Altera();
    }
    F_Frete_CTRC_Nota->NovoRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_AlteraNotaClick() {
    // Without rows there is no current invoice to change, and the click does nothing.
    if (Q_FreteCTRCNota.isEmpty()) return;
    F_Frete_CTRC_Nota->AlteraRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::B_ExcluiNotaClick() {
    if (Q_FreteCTRCNota.isEmpty()) return;
    F_Frete_CTRC_Nota->ExcluiRegistro(Q_FreteCTRCNota);
    // Reads the invoices again whatever the outcome, so the grid also returns to the stored rows
    // when the deletion did not go through.
    AbreNotas();
}

} // namespace zelta
