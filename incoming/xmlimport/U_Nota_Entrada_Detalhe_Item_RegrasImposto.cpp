/*
 * Shows the ICMS, IPI and PIS/COFINS rules of one incoming item in three read-only vertical grids
 * side by side. For each tax, a SQL text, a row table and a query with its data source belong
 * together, and the field names in the row table must match the columns of the SQL. The
 * constructor wires all of this without touching the rule tables. ChamaTela then stores the three
 * ids and opens the window, and FormShow binds them and opens the queries. Each opening runs an
 * after-open handler that marks the rate fields.
 */
#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include "frame/U_ZELTA.h"

#include "platform/ui/NumberText.h"
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The inner join needs the rule's category to exist, or the rule gives no row, while the left join
// keeps a rule that has no fiscal classification and leaves its CODIGO_NCM null. The first two
// DECODEs have no default, so an unlisted code gives a null description. The last one does have a
// default: everything but 'D', a null included, reads as 'Base Única (Por Fora)'.
const char* const kSqlICMS = R"(SELECT /*PRG #1766*/ 0 SELECIONADO, P.*, C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, CF.CODIGO_NCM,
       DECODE(P.NATUREZA_ESTABELECIMENTO, 0, '', 1, 'Distribuidor', 2, 'Fabricante', 3, 'Operador Logístico',
              4, 'Importador') DESCRICAO_NATUREZA,
       DECODE(P.ENQUADRAMENTO_ESTABELECIMENTO, 0, '', 1, 'Consumidor', 2, 'Simples Nacional') DESCRICAO_ENQUADRAMENTO,
       DECODE(P.DIFAL_FORMA_CALCULO, 'D', 'Base Dupla (Por Dentro)', 'Base Única (Por Fora)') DESCRICAO_DIFAL_FORMA_CALCULO
  FROM ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS P
  JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = P.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL
 WHERE P.ID_PARAMETRO_IMP_ENT_ICMS = :ID_PARAMETRO_IMP_ENT_ICMS)";

// A supplier entity may have several supplier rows: one is enough to name it.
const char* const kSqlIPI = R"(SELECT /*PRG #1766*/ 0 SELECIONADO, P.*, C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, CF.CODIGO_NCM,
       (SELECT MIN(F.RAZAO_SOCIAL) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = P.ID_ENTIDADE) RAZAO_SOCIAL,
       (SELECT MIN(F.CGC) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = P.ID_ENTIDADE) CGC
  FROM ZELTA_FIS.PARAMETRO_IMP_ENT_IPI P
  JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = P.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL
 WHERE P.ID_PARAMETRO_IMP_ENT_IPI = :ID_PARAMETRO_IMP_ENT_IPI)";

// ENQUADRAMENTO_ESTABELECIMENTO has its own code list here: 1 is 'Pessoa Jurídica', whereas the
// ICMS query reads 1 as 'Consumidor'. The two DECODEs can't be shared.
const char* const kSqlPISCOFINS = R"(SELECT /*PRG #1766*/ 0 SELECIONADO, P.*, C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, CF.CODIGO_NCM,
       DECODE(P.ENQUADRAMENTO_ESTABELECIMENTO, 1, 'Pessoa Jurídica', 2, 'Pessoa Física', 3, 'Consumidor Final') DESCRICAO_ENQUADRAMENTO,
       (SELECT MIN(F.RAZAO_SOCIAL) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = P.ID_ENTIDADE) RAZAO_SOCIAL,
       (SELECT MIN(F.CGC) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = P.ID_ENTIDADE) CGC
  FROM ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS P
  JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = P.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL
 WHERE P.ID_PARAMETRO_IMP_ENT_PISCOFINS = :ID_PARAMETRO_IMP_ENT_PISCOFINS)";

// Months are mm and minutes are nn in this notation, so the two must not be swapped.
const char* const kData = "dd/mm/yyyy hh:nn";
// The part after the semicolon formats negative values and has to carry its own minus sign.
const char* const kTaxa = ",0.00;-,0.00";

// One grid row: field, caption (null: hidden) and what kind of value it shows.
struct Linha {
    // Read as Latin-1, so it must stay plain ASCII, while titulo is decoded as UTF-8 and may carry
    // accents.
    const char* campo;
    const char* titulo;
    char tipo;   // 'd' date, 't' rate, anything else text
};

// The grid shows the rows in this order. Hidden rows hold raw codes whose readable text has a row
// of its own, such as NATUREZA_ESTABELECIMENTO beside DESCRICAO_NATUREZA. A new 't' row also needs
// its field in the list of Q_ICMSAfterOpen.
const Linha kLinhasICMS[] = {
    {"SELECIONADO", nullptr, 0}, {"ID_PARAMETRO_IMP_ENT_ICMS", "Código Regra", 0},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria", 0}, {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria", 0},
    {"UF_ORIGEM", "UF Origem", 0}, {"UF_DESTINO", "UF Destino", 0}, {"NATUREZA_ESTABELECIMENTO", nullptr, 0},
    {"DESCRICAO_NATUREZA", "Natureza", 0}, {"ENQUADRAMENTO_ESTABELECIMENTO", nullptr, 0},
    {"DESCRICAO_ENQUADRAMENTO", "Enquadramento", 0}, {"CODIGO_NCM", "NCM", 0}, {"DATA_INICIAL", "Data Inicial", 'd'},
    {"DATA_FINAL", "Data Final", 'd'}, {"CODIGO_NATUREZA_OPERACAO", "CFOP", 0}, {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 0},
    {"ALIQUOTA", "Alíquota", 't'}, {"ALIQUOTA_REDUCAO", "Redução", 't'}, {"PERC_ST_INTERNO", "ST Interna", 't'},
    {"PERC_ST_MVA", "ST MVA", 't'}, {"PERC_ST_REDUCAO", "ST Redução", 't'},
    {"ALIQUOTA_DIFERIMENTO", "Alíquota Diferimento", 't'}, {"USUARIO_CRIACAO", "Usuário Criação", 0},
    {"DATA_CRIACAO", "Data Criação", 'd'}, {"USUARIO_ALTERACAO", "Usuário Alteração", 0},
    {"DATA_ALTERACAO", "Data Alteração", 'd'}, {"ID_CLASSIFICACAO_FISCAL", nullptr, 0},
    {"ALIQUOTA_ORIGEM", "Alíquota Origem", 't'}, {"ALIQUOTA_ICMS_INTERNO", "Alíq. ICMS Interno", 't'},
    {"ALIQUOTA_DIFERENCIAL", "Alíquota Diferencial", 't'}, {"DESCRICAO_DIFAL_FORMA_CALCULO", "Forma Cálculo", 0},
};
const Linha kLinhasIPI[] = {
    {"SELECIONADO", nullptr, 0}, {"ID_PARAMETRO_IMP_ENT_IPI", "Código Regra", 0},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria", 0}, {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria", 0},
    {"ID_ENTIDADE", "Fornecedor", 0}, {"CGC", "CNPJ", 0}, {"RAZAO_SOCIAL", "Razão Social", 0}, {"CODIGO_NCM", "NCM", 0},
    {"DATA_INICIAL", "Data Inicial", 'd'}, {"DATA_FINAL", "Data Final", 'd'}, {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 0},
    {"ALIQUOTA", "Alíquota", 't'}, {"USUARIO_CRIACAO", "Usuário Criação", 0}, {"DATA_CRIACAO", "Data Criação", 'd'},
    {"USUARIO_ALTERACAO", "Usuário Alteração", 0}, {"DATA_ALTERACAO", "Data Alteração", 'd'},
    {"ID_CLASSIFICACAO_FISCAL", nullptr, 0},
};
const Linha kLinhasPISCOFINS[] = {
    {"SELECIONADO", nullptr, 0}, {"ID_PARAMETRO_IMP_ENT_PISCOFINS", "Código Regra", 0},
    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria", 0}, {"DESCRICAO_CATEGORIA_ENTRADA", "Categoria", 0},
    {"ID_ENTIDADE", "Fornecedor", 0}, {"CGC", "CNPJ", 0}, {"RAZAO_SOCIAL", "Razão Social", 0},
    {"ENQUADRAMENTO_ESTABELECIMENTO", nullptr, 0}, {"DESCRICAO_ENQUADRAMENTO", "Enquadramento", 0}, {"CODIGO_NCM", "NCM", 0},
    {"DATA_INICIAL", "Data Inicial", 'd'}, {"DATA_FINAL", "Data Final", 'd'}, {"CODIGO_BASE_CREDITO", "Base de Crédito", 0},
    {"CODIGO_TIPO_CREDITO", "Tipo de Crédito", 0}, {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 0},
    {"ALIQUOTA_PIS", "Alíquota PIS", 't'}, {"ALIQUOTA_COFINS", "Alíquota COFINS", 't'},
    {"CREDITO_PRESUMIDO", "Crédito Presumido", 't'}, {"USUARIO_CRIACAO", "Usuário Criação", 0},
    {"DATA_CRIACAO", "Data Criação", 'd'}, {"USUARIO_ALTERACAO", "Usuário Alteração", 0},
    {"DATA_ALTERACAO", "Data Alteração", 'd'}, {"ID_CLASSIFICACAO_FISCAL", nullptr, 0},
};

// Builds one grid from a row table and places it as the sole content of its box. The array is
// taken by reference so that N is deduced, and a table can grow or shrink without a count to
// maintain. The box is the grid's parent and so deletes it; fonte is only pointed to and must
// outlive the grid's use of it.
template <size_t N>
ui::DBVerticalGrid* grade(QGroupBox* caixa, const char* nome, db::DataSource* fonte, const Linha (&linhas)[N], int largura) {
    auto* g = new ui::DBVerticalGrid(QString::fromLatin1(nome), caixa);
    for (const Linha& l : linhas) {
        // A tipo of 0 falls through to an empty format, which is how plain text and code rows are
        // declared.
        const QString formato = l.tipo == 'd' ? QString::fromLatin1(kData) : l.tipo == 't' ? QString::fromLatin1(kTaxa) : QString();
        g->addRow(QString::fromLatin1(l.campo), l.titulo ? QString::fromUtf8(l.titulo) : QString(), l.titulo != nullptr, formato);
    }
    g->setHeaderWidth(largura);
    g->setDataSource(fonte);
    auto* layout = new QVBoxLayout(caixa);
    layout->addWidget(g);
    return g;
}

// Marks the named fields as money values. A name the dataset doesn't have is skipped silently, so
// a misspelt one shows no error and simply stays unmarked.
void formataTaxas(db::DataSet& ds, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (db::Field* f = ds.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
}

} // namespace

// Each data source takes the address of its query, which works because the class declares the
// queries before the sources. Members are built in that order and destroyed in reverse, so no
// source outlives its query.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QWidget* owner)
    : TF_Single_Form5(owner), Q_ICMS(DataBaseName(), QStringLiteral("Q_ICMS")), Q_IPI(DataBaseName(), QStringLiteral("Q_IPI")),
      Q_PISCOFINS(DataBaseName(), QStringLiteral("Q_PISCOFINS")), DS_ICMS(QStringLiteral("DS_ICMS"), &Q_ICMS),
      DS_IPI(QStringLiteral("DS_IPI"), &Q_IPI), DS_PISCOFINS(QStringLiteral("DS_PISCOFINS"), &Q_PISCOFINS) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"));
    setCaption(QStringLiteral("Regras de Impostos de Entrada"));
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    Q_ICMS.sql().setText(QString::fromUtf8(kSqlICMS));
    Q_IPI.sql().setText(QString::fromUtf8(kSqlIPI));
    Q_PISCOFINS.sql().setText(QString::fromUtf8(kSqlPISCOFINS));
    // The handlers are set before anything opens the queries, so the first opening already formats
    // its fields.
    Q_ICMS.afterOpen = [this](db::DataSet& ds) { Q_ICMSAfterOpen(ds); };
    Q_IPI.afterOpen = [this](db::DataSet& ds) { Q_IPIAfterOpen(ds); };
    Q_PISCOFINS.afterOpen = [this](db::DataSet& ds) { Q_PISCOFINSAfterOpen(ds); };

    auto* caixas = new QHBoxLayout();
    GroupBoxICMS = new QGroupBox(QStringLiteral(" ICMS "), this);
    GroupBoxICMS->setObjectName(QStringLiteral("GroupBoxICMS"));
    GroupBoxIPI = new QGroupBox(QStringLiteral(" IPI "), this);
    GroupBoxIPI->setObjectName(QStringLiteral("GroupBoxIPI"));
    GroupBoxPISCOFINS = new QGroupBox(QStringLiteral(" PIS/COFINS "), this);
    GroupBoxPISCOFINS->setObjectName(QStringLiteral("GroupBoxPISCOFINS"));
    // The grid numbers don't follow the screen order: 3 is IPI and 2 is PIS/COFINS. The last
    // argument is the caption width, larger for ICMS, whose captions are longer.
    cxDBVerticalGrid1 = grade(GroupBoxICMS, "cxDBVerticalGrid1", &DS_ICMS, kLinhasICMS, 136);
    cxDBVerticalGrid3 = grade(GroupBoxIPI, "cxDBVerticalGrid3", &DS_IPI, kLinhasIPI, 110);
    cxDBVerticalGrid2 = grade(GroupBoxPISCOFINS, "cxDBVerticalGrid2", &DS_PISCOFINS, kLinhasPISCOFINS, 110);
    caixas->addWidget(GroupBoxICMS);
    caixas->addWidget(GroupBoxIPI);
    caixas->addWidget(GroupBoxPISCOFINS, 1);
    ClientLayout()->addLayout(caixas, 1);
    resize(1008, 561);
    // Kept last, so that whatever it triggers finds the queries, boxes and grids in place.
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI,
                                                           double ID_ParametroPISCOFINS) {
    // The ids must be stored before showModal, because FormShow reads them from these members
    // while the window is being shown.
    vID_ParametroICMS = ID_ParametroICMS;
    vID_ParametroIPI = ID_ParametroIPI;
    vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
    showModal();
    close();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // Pairs each query with its id so that all three go through the same steps. An exception from
    // one opening leaves the loop, and the later queries are not opened.
    const std::pair<db::Query*, double> consultas[] = {
        {&Q_ICMS, vID_ParametroICMS}, {&Q_IPI, vID_ParametroIPI}, {&Q_PISCOFINS, vID_ParametroPISCOFINS}};
    for (const auto& [q, id] : consultas) {
        // Closing first makes a second showing run the query again with the new id instead of
        // keeping the earlier rule.
        q->close();
        // The parameter is set by position, which relies on each SQL text having its id as its
        // first and only parameter.
        q->params()[0].setAsFloat(id);
        q->open();
    }
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize() {
    // At the initial width of 1008 this gives (1008 - 100) / 3 = 302 pixels a box.
    const int largura = (width() - 100) / 3;
    for (QGroupBox* caixa : {GroupBoxPISCOFINS, GroupBoxIPI, GroupBoxICMS}) {
        // Equal minimum and maximum fix the width, so the layout can't stretch one box over the
        // others. The floor of 0 covers a window narrower than 100 pixels: a width of 40 would
        // give -20.
        caixa->setMinimumWidth(qMax(0, largura));
        caixa->setMaximumWidth(qMax(0, largura));
    }
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::resizeEvent(QResizeEvent* event) {
    TF_Single_Form5::resizeEvent(event);
    // Recomputed on each resize event, since the fixed box widths would otherwise stay at their
    // former size.
    FormResize();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Q_ICMSAfterOpen(db::DataSet& ds) {
    // The same nine fields that kLinhasICMS marks with 't'; the two lists have to change together.
    formataTaxas(ds, {"ALIQUOTA", "ALIQUOTA_REDUCAO", "PERC_ST_INTERNO", "PERC_ST_MVA", "PERC_ST_REDUCAO",
                      "ALIQUOTA_DIFERIMENTO", "ALIQUOTA_DIFERENCIAL", "ALIQUOTA_ORIGEM", "ALIQUOTA_ICMS_INTERNO"});
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Q_IPIAfterOpen(db::DataSet& ds) { formataTaxas(ds, {"ALIQUOTA"}); }

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Q_PISCOFINSAfterOpen(db::DataSet& ds) {
    formataTaxas(ds, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO"});
}

} // namespace zelta
