// The cancellation of a stand-alone note.
#include "invoices/U_Nota_Avulsa_Cancela.h"

#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The first transfer of the note: the link of the company that owns the
// destination warehouse, and the note as the receiving company knows it.
const char* const kSqlTransferencia =
    R"(SELECT /*PRG #4487*/ T.ID_TRANSFERENCIA, E.DBLINK, N.NOTA_SAIDA, N.DATA_EMISSAO,
       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR F, ZELTA_FIN.CLIENTE C
         WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND F.ID_ENTIDADE = C.ID_ENTIDADE) CODIGO_FORNECEDOR
  FROM ZELTA_MAT.TRANSFERENCIA T
  JOIN ZELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ZELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = T.CODIGO_ALMOXARIFADO_DESTINO
  LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
 ORDER BY T.ID_TRANSFERENCIA)";

// Template text: @MASTER holds the place of the destination company's link, and
// verificaTransferencia replaces it on its own copy. All three columns must match, and an SQL
// comparison with null is never true, so a note whose customer has no matching supplier code finds
// no row here.
const char* const kSqlDestino = R"(SELECT /*PRG #4487*/ DATA_ENTRADA
  FROM zelta_mat.nota_entrada@MASTER
 WHERE NOTA_ENTRADA = :nota_entrada
   AND CODIGO_FORNECEDOR = :codigo_fornecedor
   AND DATA_EMISSAO = :data_emissao)";

// The titles of the note with collection instructions, their open value and
// the company's cancellation codes.
const char* const kSqlTitulos = R"(SELECT /*PRG #4487*/ R.SEQUENCIAL_TITULO_RECEBER,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ABERTO,
       P.CODIGO_BAIXA_CANCELAMENTO_NOTA, P.CODIGO_INSTRUCAO_CANCELAMENTO, COUNT(I.ID_INSTRUCAO_TITULO) INSTRUCOES
  FROM ZELTA_VEN.PARAMETROS P, ZELTA_FIN.INSTRUCAO_TITULO I, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
 WHERE P.CODIGO_EMPRESA = :EMPRESA
   AND R.SEQUENCIAL_NOTA_SAIDA = :NOTA
   AND I.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 GROUP BY P.MODO_CANCELAMENTO_TITULO, P.CODIGO_BAIXA_CANCELAMENTO_NOTA, P.CODIGO_INSTRUCAO_CANCELAMENTO, R.SEQUENCIAL_TITULO_RECEBER
 ORDER BY R.SEQUENCIAL_TITULO_RECEBER)";

// Runs one statement that returns no rows, in a query of its own on the application's database.
// Each value is bound by parameter name, so the names in the list must match the placeholders in
// the text. The number of rows touched is not reported back; the update in cancela that needs it
// uses its own query instead.
void executa(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

} // namespace

// Accepts dot-separated parts that each start with a letter and go on with letters, digits, _, $
// or #, up to 128 characters in total. For example FILIAL2.MATRIZ passes, while 2FILIAL, A..B and
// an empty text are refused. Quotes, blanks and @ have no place in the pattern, which matters
// because the name is concatenated into SQL and cannot be bound as a parameter.
bool NomeLinkValido(const QString& link) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*)*$"));
    return link.size() <= 128 && nome.match(link).hasMatch();
}

// Maps a link to the connection registered under its upper-case name, so filial2 looks for
// DBLINK_FILIAL2. An empty result means that no such connection is registered, and the caller must
// test for it before opening a query.
QString BaseDoLink(const QString& link) {
    const QString nome = QStringLiteral("DBLINK_") + link.toUpper();
    return db::Database::find(nome) ? nome : QString();
}

// The browser is dereferenced here and kept as a reference, so it must not be null and must
// outlive this window.
TF_Nota_Avulsa_Cancela::TF_Nota_Avulsa_Cancela(TF_Nota_Avulsa* browser) : TFilter(browser), browser_(*browser) {
    setObjectName(QStringLiteral("F_Nota_Avulsa_Cancela"));
    setCaption(QStringLiteral("Cancelamento de Nota Fiscal de Saída Avulsa"));
    auto* l = new QVBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Motivo do Cancelamento"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The reason is limited to 40 characters at the input; cancela binds the text as typed,
    // without trimming it or testing for an empty one.
    Edit1->setMaxLength(40);
    l->addWidget(Edit1);
    l->addStretch(1);
    ClientLayout()->addLayout(l);
    resize(420, 150);
    // Comes last so that whatever runs on creation finds the edit and the layout already built.
    fireCreate();
}

void TF_Nota_Avulsa_Cancela::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    // verificaTransferencia builds its statement from this field, so the window must have been
    // shown before a cancellation runs.
    sql_Destino = QString::fromUtf8(kSqlDestino);
    Edit1->setFocus();
}

void TF_Nota_Avulsa_Cancela::B_OKClick(QObject* sender) {
    TFilter::B_OKClick(sender);
    // Any answer other than Yes, closing the question included, leaves the note untouched.
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    cancela();
}

// Refuses the cancellation by throwing when the receiving company has already entered the note.
// Returning normally lets it go on, which also happens when the note has no transfer or the
// destination has no link.
void TF_Nota_Avulsa_Cancela::verificaTransferencia(const QVariant& nota) {
    db::Query t(DataBaseName());
    t.open(QString::fromUtf8(kSqlTransferencia), {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota}});
    if (t.isEmpty()) return;
    // Only the first row is read, the transfer with the lowest ID_TRANSFERENCIA. The outer joins
    // keep that row when the warehouse or its company is not found, and the link then reads as
    // empty.
    const QString link = t.fieldByName("DBLINK").asString().trimmed();
    if (link.isEmpty()) return;
    // The link name goes into the statement's text: only a plain identifier may.
    if (!NomeLinkValido(link))
        throw Exception(QStringLiteral("Nome do link de banco de dados inválido no cadastro da empresa de destino: ") +
                        link);
    QStringList linhas = sql_Destino.split(QLatin1Char('\n'));
    for (QString& linha : linhas)
        linha.replace(QStringLiteral("@MASTER"), QStringLiteral("@") + link, Qt::CaseInsensitive);
    QString sql = linhas.join(QLatin1Char('\n'));
    // A link that is named but has no connection stops the cancellation, because the destination's
    // entries could not be consulted. With link FILIAL2, the text reads nota_entrada@FILIAL2 at
    // this point, and the suffix is dropped again before the query runs on DBLINK_FILIAL2.
    const QString base = BaseDoLink(link);
    if (base.isEmpty())
        throw Exception(QStringLiteral("Não foi possível acessar o banco de dados da empresa de destino (link ") +
                        link + QStringLiteral(")!"));
    // The link's database answers the query as its own tables.
    sql.replace(QStringLiteral("@") + link, QString(), Qt::CaseInsensitive);
    db::Query destino(base);
    destino.open(sql, {{QStringLiteral("nota_entrada"), t.fieldByName("NOTA_SAIDA").value()},
                       {QStringLiteral("codigo_fornecedor"), t.fieldByName("CODIGO_FORNECEDOR").value()},
                       {QStringLiteral("data_emissao"), t.fieldByName("DATA_EMISSAO").value()}});
    if (!destino.isEmpty())
        throw Exception(
            QStringLiteral("Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de mesmo "
                           "número ligada à ela! "));
}

// Works on the browser's current row. Its key, category and number are read before the transaction
// starts, so every step below refers to the row the clerk had selected.
void TF_Nota_Avulsa_Cancela::cancela() {
    db::Query& lista = browser_.Q_Nota_Saida;
    const QVariant nota = lista.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const QVariant categoria = lista.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    const int empresa = browser_.EmpresaEscolhida();
    const QString motivo = Edit1->text();
    // The old value is the number as the list loaded it, not one changed in the row since; the
    // update below compares it with the stored number.
    const QVariant numeroLido = lista.fieldByName("NOTA_SAIDA").oldValue();
    ExecutaNaTransacao(lista.database(), [&] {
        // Runs before the first write, so a refusal leaves the lambda with nothing changed yet.
        verificaTransferencia(nota);
        executa(
            QStringLiteral("BEGIN zelta_mat.pkg_nota_saida.cancela_nota_saida_avulsa(:sequencial_nota_saida); END;"),
            {{QStringLiteral("sequencial_nota_saida"), nota}});
        // The reason goes on the note the package has just cancelled, and only
        // under the number the clerk confirmed: a note another clerk
        // re-numbered meanwhile is not cancelled under its new number.
        db::Query motivoNota(DataBaseName());
        // Needs the package call above to have set SITUACAO to C, otherwise no row matches. NVL
        // lets a note without a number match itself, as -1 = -1. If the list read 1500 and the
        // table now holds 1501, the update touches no row.
        motivoNota.sql().setText(QStringLiteral(
            "Update /*PRG #4487*/ zelta_mat.nota_saida SET OBSERVACOES_LIVROS_FISCAIS = :MOTIVO, SITUACAO = 'C' "
            "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SITUACAO = 'C' AND NVL(NOTA_SAIDA, -1) = NVL(:NUMERO_LIDO, -1)"));
        motivoNota.paramByName(QStringLiteral("MOTIVO")).setValue(motivo);
        motivoNota.paramByName(QStringLiteral("NOTA")).setValue(nota);
        motivoNota.paramByName(QStringLiteral("NUMERO_LIDO")).setValue(numeroLido);
        motivoNota.execSql();
        // Checks the outcome of the update just executed; the count looks the note up by key
        // alone, without the conditions on situation and number.
        db::requireWritten(motivoNota,
                           QStringLiteral("SELECT /*PRG #4487*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE "
                                          "SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                           {{QStringLiteral("NOTA"), nota}});
        const QString patrimonial =
            db::Query::scalar(
                QStringLiteral("SELECT /*PRG #4487*/ CONTROLE_PATRIMONIAL FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                               "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                {{QStringLiteral("C"), categoria}})
                .toString();
        // For a category under asset control, each item that carries an asset is handed back to
        // the package with the cost object, place, person in charge and situation saved in its
        // _ANTERIOR columns. A null or different flag skips this step.
        if (patrimonial == u"1")
            executa(QStringLiteral(
                        "BEGIN FOR I IN (SELECT SEQUENCIAL_NOTA_SAIDA, ID_BEM, OBJETO_CUSTO_BEM_ANTERIOR, "
                        "ID_LOCAL_BEM_ANTERIOR, "
                        "RESPONSAVEL_BEM_ANTERIOR, SITUACAO_ANTERIOR, OBSERVACAO_LOCAL_BEM_ANTERIOR FROM "
                        "ZELTA_MAT.ITEM_NOTA_SERVICO "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND ID_BEM IS NOT NULL) LOOP "
                        "zelta_mat.pkg_item_nota_servico.atualiza_bem(I.SEQUENCIAL_NOTA_SAIDA, I.ID_BEM, NULL, '', "
                        "I.OBJETO_CUSTO_BEM_ANTERIOR, I.ID_LOCAL_BEM_ANTERIOR, I.RESPONSAVEL_BEM_ANTERIOR, NULL, '', "
                        "I.SITUACAO_ANTERIOR, I.OBSERVACAO_LOCAL_BEM_ANTERIOR); END LOOP; END;"),
                    {{QStringLiteral("NOTA"), nota}});
        db::Query titulos(DataBaseName());
        // The inner join leaves out titles without collection instructions, and the grouping gives
        // a title with several instructions a single row, so it is cancelled once and not once per
        // instruction.
        titulos.open(QString::fromUtf8(kSqlTitulos),
                     {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("NOTA"), nota}});
        // The open value at today's server date goes in both as the updated and as the settled
        // amount: a title with 250.00 open is passed 250.00 twice.
        for (titulos.first(); !titulos.eof(); titulos.next())
            executa(
                QStringLiteral("BEGIN zelta_nfe.pkg_nota_fiscal.gera_cancelamento_titulo(:sequencial_titulo_receber, "
                               ":codigo_empresa, "
                               ":valor_atualizado, :valor_baixa); END;"),
                {{QStringLiteral("sequencial_titulo_receber"),
                  titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()},
                 {QStringLiteral("codigo_empresa"), empresa},
                 {QStringLiteral("valor_atualizado"), titulos.fieldByName("VALOR_ABERTO").value()},
                 {QStringLiteral("valor_baixa"), titulos.fieldByName("VALOR_ABERTO").value()}});
    });
}

} // namespace zelta
