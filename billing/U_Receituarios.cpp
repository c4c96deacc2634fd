#include "billing/U_Receituarios.h"

#include "billing/U_Nota_Faturada.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QScopeGuard>

namespace zelta {

namespace {

// One row per issued prescription: the template of the item's one-unit
// package, the invoiced quantity converted to that package, the area it
// covers at the template's dose, the customer's rural property and the
// agronomist who signs it under his ART.
const char* const kSqlReceituarios = R"(SELECT /*PRG#4492*/ E.NUMERO_RECEITA, AA.NUMERO_ART,
       NVL(C.RAZAO_SOCIAL, C.NOME) RAZAO_SOCIAL_CLIENTE, 'Nota Fiscal Nr. ' || N.NOTA_SAIDA NOTA_SAIDA,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, NULL, PR.NOME || ' / ' || PR.ENDERECO || ' - ' || PR.CIDADE)
         NOME_PROPRIEDADE,
       CU.DESCRICAO DESCRICAO_CULTURA, PG.NOME_COMUM DIAGNOSTICO, R.NOME_COMERCIAL,
       DECODE(NVL(R.DOSE, 0), 0, NULL,
              ROUND(DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / NVL(P.QUANTIDADE_CAIXA, 1),
                           I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) / R.DOSE, 6)) AREA,
       R.UNIDADE_MEDIDA_AREA, R.DESCRICAO_UNIDADE_AREA,
       REPLACE(TO_CHAR(R.DOSE, 'FM9999990.000'), '.', ',') || R.UNIDADE_DOSE || '/' || R.UNIDADE_MEDIDA_AREA
         DOSAGEM_APLICACAO,
       R.NUMERO_APLICACAO, R.FORMULACAO, FA.DESCRICAO MODALIDADE_APLICACAO,
       PU.CODIGO_PRODUTO || ' - ' || PU.DESCRICAO PRODUTO,
       DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / NVL(P.QUANTIDADE_CAIXA, 1),
              I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) TOTAL_ADQUIRIR,
       PU.CODIGO_UNIDADE_MEDIDA MEDIDA_ADQUIRIR, R.CONCENTRACAO, R.EPOCA_APLICACAO, R.INTERVALO_SEGURANCA,
       R.MANEJO, R.RECOMENDACAO, A.NOME NOME_AGRONOMO,
       A.ENDERECO || ', ' || A.NUMERO || ' - ' || A.BAIRRO || ' - ' || A.CIDADE || '/' || A.UF ENDERECO_AGRONOMO,
       A.CPF CPF_AGRONOMO, A.CREA CREA_AGRONOMO, A.VISTO VISTO_AGRONOMO, N.DATA_EMISSAO,
       N.SEQUENCIAL_NOTA_SAIDA, E.ID_EMISSAO_RECEITUARIO
  FROM ZELTA_AGR.EMISSAO_RECEITUARIO E
  JOIN ZELTA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO
  JOIN ZELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN ZELTA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL
  JOIN ZELTA_AGR.RECEITUARIO R ON R.ID_RECEITUARIO = E.ID_RECEITUARIO
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN ZELTA_VEN.PRODUTO PU ON PU.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO
  LEFT JOIN ZELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
  LEFT JOIN ZELTA_AGR.CULTURA CU ON CU.ID_CULTURA = NVL(IP.ID_CULTURA, R.ID_CULTURA)
  LEFT JOIN ZELTA_AGR.PRAGA PG ON PG.ID_PRAGA = R.ID_PRAGA
  LEFT JOIN ZELTA_AGR.FORMA_APLICACAO FA ON FA.ID_FORMA_APLICACAO = R.ID_FORMA_APLICACAO
  LEFT JOIN ZELTA_AGR.AGRONOMO_ART AA ON AA.ID_AGRONOMO_ART = E.ID_AGRONOMO_ART
  LEFT JOIN ZELTA_AGR.AGRONOMO A ON A.ID_AGRONOMO = AA.ID_AGRONOMO
 WHERE %1
 ORDER BY N.NOTA_SAIDA, E.NUMERO_RECEITA)";

} // namespace

QString SqlReceituarios(const QString& filtro) { return QString::fromUtf8(kSqlReceituarios).arg(filtro); }

TF_Receituarios::TF_Receituarios(TF_Nota_Faturada* owner)
    : TF_Single_Form(owner), Q_ReceituarioB(DataBaseName(), QStringLiteral("Q_ReceituarioB")),
      DS_ReceituarioB(QStringLiteral("DS_ReceituarioB"), &Q_ReceituarioB), notas_(owner) {
    setObjectName(QStringLiteral("F_Receituarios"));
    setCaption(QStringLiteral("Receituarios"));
    Q_ReceituarioB.sql().setText(SqlReceituarios(QStringLiteral(
        "N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)")));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataSource(&DS_ReceituarioB);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"NUMERO_RECEITA", "Receita", 55},          {"NOTA_SAIDA", "Nota", 125},
                   {"PRODUTO", "Produto", 210},                {"RAZAO_SOCIAL_CLIENTE", "Cliente", 180},
                   {"NOME_PROPRIEDADE", "Propriedade", 200},   {"DESCRICAO_CULTURA", "Cultura", 70},
                   {"DIAGNOSTICO", "Diagnóstico", 140}};
    for (const auto& c : colunas)
        DBGrid1->addColumn(QStringLiteral("col") + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                           QString::fromUtf8(c.titulo), c.largura);
    ClientLayout()->addWidget(DBGrid1, 1);
    btSelecionaTodos = AdicionaBotao(QStringLiteral("btSelecionaTodos"), QStringLiteral("&Selecionar Todos"));
    b_imprimir = AdicionaBotao(QStringLiteral("b_imprimir"), QStringLiteral("&Imprimir"));
    ui::bindClick(btSelecionaTodos, this, &TF_Receituarios::btSelecionaTodosClick);
    ui::bindClick(b_imprimir, this, &TF_Receituarios::b_imprimirClick);
    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    SelecionarTodos1 = PopupMenu1->addItem(QStringLiteral("SelecionarTodos1"), QStringLiteral("Selecionar Todos"),
                                           QKeySequence(Qt::CTRL | Qt::Key_A));
    Imprimir1 = PopupMenu1->addItem(QStringLiteral("Imprimir1"), QStringLiteral("Imprimir"),
                                    QKeySequence(Qt::CTRL | Qt::Key_P));
    // Ctrl+A does what its caption says, as the button beside it.
    ui::bindMenuClick(SelecionarTodos1, this, [this](QObject*) { ui::performClick(btSelecionaTodos); });
    ui::bindMenuClick(Imprimir1, this, [this](QObject*) { ui::performClick(b_imprimir); });
    ui::setPopupMenu(DBGrid1, PopupMenu1);
    resize(1000, 420);
    fireCreate();
}

void TF_Receituarios::btSelecionaTodosClick(QObject*) {
    if (!Q_ReceituarioB.active() || Q_ReceituarioB.isEmpty()) return;
    Q_ReceituarioB.first();
    DBGrid1->selectAll();
}

void TF_Receituarios::b_imprimirClick(QObject*) {
    LimpaClausulaIn(0);
    const QList<db::Bookmark> marcados = DBGrid1->selectedBookmarks();
    if (marcados.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) receituario(s) !"),
                                ui::mtInformation, ui::mbOK);
        DBGrid1->setFocus();
        zelta::abort();
    }
    {
        Q_ReceituarioB.disableControls();
        const db::Bookmark atual = Q_ReceituarioB.bookmark();
        const auto volta = qScopeGuard([this, atual] {
            if (Q_ReceituarioB.bookmarkValid(atual)) Q_ReceituarioB.gotoBookmark(atual);
            Q_ReceituarioB.enableControls();
        });
        for (const db::Bookmark& b : marcados) {
            Q_ReceituarioB.gotoBookmark(b);
            InsereClausulaIn(0, Q_ReceituarioB.fieldByName("ID_EMISSAO_RECEITUARIO").asFloat());
        }
    }
    notas_->Imprime_Receituario();
}

} // namespace zelta
