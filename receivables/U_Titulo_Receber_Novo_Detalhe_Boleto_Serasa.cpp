// "Serasa/PEFIN" of the receivable-title window: the titles the title's
// debt-registry item covers, the item's slip, and the slip printed on a
// passing title that lives only inside the transaction that prints it.
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The items of the title: the communications of kind "B" (slip) that cover it.
#define ITENS_DO_TITULO                                                                                            \
    "(SELECT D.ID_SERASA_PEFIN_ITEM FROM ZELTA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D "                                 \
    "  WHERE D.SEQUENCIAL_TITULO_RECEBER = :CHAVE "                                                                \
    " UNION SELECT P.ID_SERASA_PEFIN_ITEM FROM ZELTA_FIN.SERASA_PEFIN_ITEM P WHERE P.SEQUENCIAL_TITULO_RECEBER = " \
    ":CHAVE)"

// The subquery gathers the items that list the title among their documents or carry it as their
// own title, and the outer query returns every document of those items, not just the open title.
// An item that lists titles 100 and 101 shows both rows when the window stands on 100. UNION drops
// an item found both ways. The parameter :CHAVE stands twice in the text and has to carry the same
// title in both places.
const char* const kSqlOrigemSerasa =
    "SELECT /*PRG #4043*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, IX.DESCRICAO DESCRICAO_INDICE, "
    "       ET.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR "
    "  FROM ZELTA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D "
    "  JOIN ZELTA_FIN.SERASA_PEFIN_ITEM P ON P.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM "
    "  JOIN ZELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER "
    "  LEFT JOIN ZELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE "
    "  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
    " WHERE P.INDICADOR_TIPO_COMUNICADO = 'B' AND D.ID_SERASA_PEFIN_ITEM IN " ITENS_DO_TITULO
    " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER";

// Reads more than the grid shows: DATA_BASE, ID_SERASA_PEFIN_ITEM and the three remittance columns
// serve btnVisualizaBoletoSerasaClick, so dropping one breaks the click and not the grid. The LEFT
// JOIN keeps an item that has no remittance; its closing date and user come back null, which the
// click treats as not closed.
const char* const kSqlBoletoSerasa =
    "SELECT /*PRG #4043*/ P.CODIGO_EMPRESA, P.DATA_EMISSAO, P.DATA_VENCIMENTO, P.VALOR_BOLETO, P.ID_ESPECIE_COBRANCA, "
    "       P.ID_SERASA_PEFIN_ITEM, P.SEQUENCIAL_TITULO_GERADO, P.NUMERO_TITULO, P.NUMERO_TITULO_BANCO, P.DATA_BASE, "
    "       S.DATA_FECHAMENTO, S.USUARIO_FECHAMENTO, S.NUMERO_REMESSA "
    "  FROM ZELTA_FIN.SERASA_PEFIN_ITEM P "
    "  LEFT JOIN ZELTA_FIN.SERASA_PEFIN S ON S.ID_SERASA_PEFIN = P.ID_SERASA_PEFIN "
    " WHERE P.INDICADOR_TIPO_COMUNICADO = 'B' AND P.ID_SERASA_PEFIN_ITEM IN " ITENS_DO_TITULO
    " ORDER BY P.ID_SERASA_PEFIN_ITEM";

#undef ITENS_DO_TITULO

void FormataValor(db::DataSet& d, const char* campo) {
    // A column absent from the result is passed over in silence, so a renamed alias loses its
    // money format without raising an error here.
    if (db::Field* f = d.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
}

} // namespace

void TF_Titulo_Receber_Novo_Detalhe::MontaSerasa(QWidget* pagina) {
    Q_OrigemSerasa.sql().setText(QString::fromUtf8(kSqlOrigemSerasa));
    Q_BoletoSerasa.sql().setText(QString::fromUtf8(kSqlBoletoSerasa));
    // The format is applied from a hook so that it is set again on each open, including the
    // reopening that follows a printed slip. The alias given here must match the one in the SQL
    // text.
    Q_OrigemSerasa.afterOpen = [](db::DataSet& d) { FormataValor(d, "VALOR"); };
    Q_BoletoSerasa.afterOpen = [](db::DataSet& d) { FormataValor(d, "VALOR_BOLETO"); };

    // The layout is installed on the page itself, and a Qt widget takes only one layout, so this
    // must run once for a page that has none yet. The groups are children of the page and are
    // freed with it.
    auto* l = new QVBoxLayout(pagina);
    auto* origem = new QGroupBox(QStringLiteral("Títulos de Origem"), pagina);
    auto* lo = new QVBoxLayout(origem);
    lo->addWidget(
        GradeSomenteLeitura("DBGridOrigemSerasa", origem, &DS_OrigemSerasa,
                            {{.name = nullptr, .field = "CODIGO_EMPRESA", .caption = "Empresa", .width = 50},
                             {.name = nullptr, .field = "SEQUENCIAL_TITULO_RECEBER", .caption = "Chave", .width = 70},
                             {.name = nullptr, .field = "DESCRICAO_INDICE", .caption = "Índice", .width = 100},
                             {.name = nullptr, .field = "CODIGO_ESPECIE", .caption = "Espécie", .width = 50},
                             {.name = nullptr, .field = "NUMERO_TITULO", .caption = "Número", .width = 100},
                             {.name = nullptr, .field = "DATA_VENCIMENTO", .caption = "Vencimento", .width = 80},
                             {.name = nullptr, .field = "VALOR", .caption = "Valor", .width = 90}}));
    l->addWidget(origem, 1);

    auto* boleto = new QGroupBox(QStringLiteral("Boleto"), pagina);
    auto* lb = new QVBoxLayout(boleto);
    auto* botoes = new QHBoxLayout;
    btnVisualizaBoletoSerasa =
        new ui::SpeedButton(QStringLiteral("btnVisualizaBoletoSerasa"), QStringLiteral("Visualiza"), boleto);
    // Starts disabled, and the click handler tests this state again before it does anything.
    btnVisualizaBoletoSerasa->setEnabled(false);
    ui::bindClick(btnVisualizaBoletoSerasa, this, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick);
    botoes->addWidget(btnVisualizaBoletoSerasa);
    botoes->addStretch(1);
    lb->addLayout(botoes);
    lb->addWidget(GradeSomenteLeitura(
        "DBGridBoletoSerasa", boleto, &DS_BoletoSerasa,
        {{.name = nullptr, .field = "CODIGO_EMPRESA", .caption = "Empresa", .width = 50},
         {.name = nullptr, .field = "NUMERO_TITULO", .caption = "Número Título", .width = 100},
         {.name = nullptr, .field = "NUMERO_TITULO_BANCO", .caption = "Número Título Banco", .width = 130},
         {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Emissão", .width = 80},
         {.name = nullptr, .field = "DATA_VENCIMENTO", .caption = "Vencimento", .width = 80},
         {.name = nullptr, .field = "VALOR_BOLETO", .caption = "Valor", .width = 90}}));
    l->addWidget(boleto, 1);
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick() {
    if (!btnVisualizaBoletoSerasa->isEnabled() || !Q_BoletoSerasa.active() || Q_BoletoSerasa.isEmpty()) return;
    db::Query& b = Q_BoletoSerasa;
    // The remittance counts as closed when either the date or the user is filled; only both being
    // blank stops the view. A date with a blank user therefore goes on.
    if (b.fieldByName("DATA_FECHAMENTO").isNull() &&
        b.fieldByName("USUARIO_FECHAMENTO").asString().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ") +
                                    b.fieldByName("NUMERO_REMESSA").asString() +
                                    QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                                ui::mtError, ui::mbOK);
        // Everything below generates and deletes a title, so the handler counts on this call not
        // returning.
        zelta::abort();
    }
    // The item, base date, company and title key are taken before the transaction starts, so the
    // steps inside it no longer read the grid's row.
    const QVariant item = b.fieldByName("ID_SERASA_PEFIN_ITEM").value();
    const QDate dataBase =
        b.fieldByName("DATA_BASE").isNull() ? QDate::currentDate() : b.fieldByName("DATA_BASE").asDateTime().date();
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    const QVariant chave = campo("SEQUENCIAL_TITULO_RECEBER").value();
    {
        // The passing title, its number, the stored slip and the title's removal stand or fall together.
        db::Transaction transacao(b.database());
        db::Query bloco(DataBaseName());
        bloco.sql().setText(
            QStringLiteral("BEGIN :p_sequencial_titulo_gerado := "
                           "ZELTA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:p_id_serasa_pefin_item); END;"));
        // The result parameter is declared as output with its type before the block runs, since it
        // has no input value from which a type could be taken.
        bloco.paramByName(QStringLiteral("p_sequencial_titulo_gerado")).setDirection(db::ParamDirection::Out);
        bloco.paramByName(QStringLiteral("p_sequencial_titulo_gerado")).setDataType(db::FieldType::Float);
        bloco.paramByName(QStringLiteral("p_id_serasa_pefin_item")).setValue(item);
        bloco.execSql();
        const QVariant gerado = bloco.paramByName(QStringLiteral("p_sequencial_titulo_gerado")).value();
        // Without a key there is no title to print, copy from or delete, so the exception leaves
        // before the commit.
        if (gerado.isNull()) throw Exception(QStringLiteral("Não foi possível gerar o título do boleto PEFIN."));

        // The list kept under 10 is emptied first so that it holds just the generated title.
        // GerarBoleto gets no title key among its arguments, so both calls must stay ahead of it
        // and use the same number.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado.toDouble());
        {
            // The inner block destroys the print object before the title it worked on is deleted.
            TF_eDocImpressaoBoleto impressao;
            impressao.ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            impressao.ID_SERASA_PEFIN_ITEM = item.toDouble();
            impressao.Imprimir = 0;
            impressao.Empresa = empresa.toDouble();
            impressao.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, dataBase, QString(), true, true, false);
        }

        // The number the slip carries stays on the item once the passing title is gone.
        db::Query q(DataBaseName());
        // This has to run before the DELETE: the subselect reads the bank number from the passing
        // title and would give NULL once the row is gone. With generated title 5001, the item
        // receives the number of 5001 and its SEQUENCIAL_TITULO_GERADO is emptied, so nothing in
        // the item points at 5001 when it is removed.
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_FIN.SERASA_PEFIN_ITEM SET NUMERO_TITULO_BANCO = (SELECT NUMERO_TITULO_BANCO FROM "
            "ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :GERADO), SEQUENCIAL_TITULO_GERADO = NULL "
            "WHERE ID_SERASA_PEFIN_ITEM = :ITEM"));
        q.paramByName(QStringLiteral("GERADO")).setValue(gerado);
        q.paramByName(QStringLiteral("ITEM")).setValue(item);
        q.execSql();
        q.sql().setText(
            QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :GERADO"));
        q.paramByName(QStringLiteral("GERADO")).setValue(gerado);
        q.execSql();
        // The commit comes last; an exception in printing, in the update or in the delete skips
        // it.
        transacao.commit();
    }
    // Reopened after the commit, so the grid shows the bank number just stored. The key is that of
    // the window's title, which :CHAVE expects, and not the item or the generated title.
    Reabre(Q_BoletoSerasa, {{QStringLiteral("CHAVE"), chave}});
}

} // namespace zelta
