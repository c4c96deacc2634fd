// The Velumia firm's stand-alone form.
#include "layouts/standalone/U_ImpressaoNotaAvulsaVelumia.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/FormularioTexto.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/core/Decimal.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString Brancos(int n) { return QString(n, u' '); }
// Blanks after the text up to the width, then cut to the width.
QString PadRight(const QString& texto, int largura) { return texto.leftJustified(largura, u' ', true); }
const QChar kEsc(27);
const QChar kCondensado(18);

// The invoices to print are the ids held in ZELTA.CLAUSULA_IN under CHAVE 0, so those rows must be
// in place before the query opens, and only the ones with ORIGEM 'M' are read. The outer joins
// keep an invoice that has no carrier or whose customer has no type.
QString SqlNotas() {
    return S(
        R"(SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_EMISSAO,
       NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.SITUACAO,
       NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA, NOTA_SAIDA.CODIGO_EMPRESA,
       ZELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.TIPO_PESSOA, CLIENTE.CGC CGC_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,
       CLIENTE.CEP CEP_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE,
       CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,
       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA
  FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_FIN.CLIENTE, ZELTA_VEN.TRANSPORTADORA, ZELTA_FIN.TIPO_CLIENTE
 WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA
   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)
   AND NOTA_SAIDA.ORIGEM = 'M')");
}

// The items, the discounts and the due dates (titles of equal date and value
// as one), in that order.
QString SqlCorpo() {
    // The three kinds share one set of columns, so VALOR_UNITARIO holds an item's unit price, a
    // discount's percentage or a title's amount, and linhaCorpo reads it according to TIPO. Titles
    // sort on the real date, not on its text; one without a date reads C/APRES and comes last,
    // since Oracle puts nulls at the end of an ascending sort.
    return S(R"(SELECT V.TIPO, V.DESCRICAO, V.QUANTIDADE, V.VALOR_UNITARIO, V.VALOR_TOTAL FROM (
SELECT 'I' TIPO, I.DESCRICAO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, 1 ORDEM,
       I.SEQUENCIAL_ITEM_NOTA_SERVICO SEQ, NULL VENCIMENTO
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO I
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
UNION ALL
SELECT 'D', DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',
                   'TR', 'DESCONTO PROMOCIONAL **', ''),
       0, D.PERCENTUAL, D.VALOR, 2, NULL, NULL
  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D
 WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
UNION ALL
SELECT 'T', NVL(TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), 'C/APRES'), 0, NVL(T.VALOR, 0), 0, 3, NULL, T.DATA_VENCIMENTO
  FROM ZELTA_FIN.TITULO_RECEBER T
 WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
 GROUP BY T.DATA_VENCIMENTO, T.VALOR
) V
 ORDER BY V.ORDEM, V.SEQ, V.VENCIMENTO)");
}

// A stored text as the form prints it: the form's own control codes are
// the only ones that reach the printer, a name or an observation holding
// ESC or FF prints blanks in their place.
QString Impresso(const QVariant& v) { return print::TextoImprimivel(Texto(v)); }

// The forms of the selected invoices, one after the other.
class FormularioVelumia {
public:
    // Appends one invoice to texto_, which is not cleared between invoices. The fields are set
    // before cabecalho because it reads nota_, numero_ and documento_. Clearing total_ and
    // continua_ matters when the previous invoice ended exactly on a full form: its pending carry
    // would otherwise print on this one.
    void nota(const QVariantHash& n) {
        nota_ = n;
        numero_ = db::values::toDecimal(n.value(S("NOTA_SAIDA")));
        const QString cgc = Texto(n.value(S("CGC_CLIENTE")));
        documento_ = print::TextoImprimivel(Texto(n.value(S("TIPO_PESSOA"))) == QLatin1String("J") ? PictureCnpj(cgc)
                                                                                                   : PictureCpf(cgc));
        total_ = 0;
        continua_ = false;
        cabecalhoVencimentos_ = true;
        cabecalho();
        for (const QVariantHash& l : LinhasDaNota(SqlCorpo(), S("SEQ_NOTA"), n.value(S("SEQUENCIAL_NOTA_SAIDA"))))
            linhaCorpo(l);
        rodape();
    }

    QString texto() const { return texto_; }

private:
    // Adds a row to the text without moving linha_; code that counts rows towards the foot has to
    // do so itself.
    void escreve(const QString& linha) { texto_ += linha + S("\r\n"); }
    void pulaLinhas(int n) {
        for (int i = 0; i < n; ++i) escreve(QString());
    }
    static QString valor(const char* mascara, const QVariant& v, int largura) {
        return PadLeft(Picture(S(mascara), v), largura);
    }

    void cabecalho() {
        // Each printer command here ends in CR LF like any other row, so it also takes a row of
        // the form. The header comes to 16 rows in all, and adding or dropping one shifts
        // everything printed below it.
        escreve(QString(kEsc) + u'0');
        escreve(QString(kEsc) + u'2');
        escreve(QString(kEsc) + u'G');
        escreve(QString(kEsc) + kCondensado + Brancos(69) + valor("#######0", QVariant::fromValue(numero_), 8));
        escreve(QString(kEsc) + u'H');
        escreve(QString());
        escreve(Brancos(60) + PadRight(Impresso(nota_.value(S("CODIGO_NATUREZA_OPERACAO"))), 7));
        escreve(Brancos(60) + AplicaFormato(nota_.value(S("DATA_EMISSAO")), {}));
        pulaLinhas(2);
        // Cutting and padding the first field keeps the second in its column whatever the length
        // of the name: 8 + 44 + 4 here, 8 + 35 + 13 and 8 + 27 + 21 in the next two rows, each 56
        // characters from the left.
        escreve(Brancos(8) + PadRight(Impresso(nota_.value(S("RAZAO_SOCIAL_CLIENTE"))), 44) + Brancos(4) +
                Impresso(nota_.value(S("CEP_CLIENTE"))));
        escreve(Brancos(8) + PadRight(Impresso(nota_.value(S("ENDERECO_CLIENTE"))), 35) + Brancos(13) +
                PadRight(Impresso(nota_.value(S("BAIRRO_CLIENTE"))), 17));
        escreve(Brancos(8) + PadRight(Impresso(nota_.value(S("CIDADE_CLIENTE"))), 27) + Brancos(21) +
                Impresso(nota_.value(S("UF_CLIENTE"))));
        escreve(Brancos(8) + PadRight(documento_, 23) + Brancos(24) +
                PadRight(Impresso(nota_.value(S("INSCRICAO_ESTADUAL_CLIENTE"))), 16));
        pulaLinhas(2);
        // The counter starts at 21 although 16 rows were written; it serves to measure the
        // distance to the foot, and the limits 34 and 43 in rodape are set to match this start.
        linha_ = 21;
        naPagina_ = 0;
    }

    // One body line; a form that takes its twelfth is closed with the carry
    // line and the next one opened, whatever the line was.
    void corpo(const QString& texto) {
        escreve(texto);
        ++naPagina_;
        ++linha_;
        // A full form is 16 header rows, 12 body rows, the carry row and 7 blank ones, 36
        // together, which brings the next header to the top of the next form. When the twelfth
        // line is also the invoice's last, the form opened here gets just a header and a foot.
        if (naPagina_ >= 12) {
            continua_ = true;
            escreve(QString(kEsc) + kCondensado + Brancos(5) + S("A TRANSPORTAR") + Brancos(40) +
                    valor("##,###,##0.00", QVariant::fromValue(total_), 12));
            pulaLinhas(7);
            cabecalho();
        }
    }

    // A continued form opens with the total its predecessor carried.
    void transporte() {
        if (!continua_ || total_ == 0) return;
        // The carried total goes through corpo and so uses one of the twelve body rows, leaving
        // eleven for new lines. It has to be printed before total_ is cleared below.
        corpo(Brancos(7) + S("DE TRANSPORTE") + Brancos(40) + valor("##,###,##0.00", QVariant::fromValue(total_), 12));
        // The running total is the current form's own.
        total_ = 0;
        continua_ = false;
    }

    void linhaCorpo(const QVariantHash& l) {
        // The carry comes before this line's value is added. With items of 10.00 each, the twelfth
        // closes the first form at 120.00; the second opens with 120.00, restarts from zero and
        // closes after eleven more items at 110.00.
        transporte();
        const QString tipo = Texto(l.value(S("TIPO")));
        if (tipo == QLatin1String("I")) {
            // Added before corpo, so that a form closed by this very item carries its value too.
            // Discounts and due dates leave the total alone.
            total_ += db::values::toDecimal(l.value(S("VALOR_TOTAL")));
            corpo(Brancos(1) + valor("#,###,##0", l.value(S("QUANTIDADE")), 8) + Brancos(1) +
                  PadRight(Impresso(l.value(S("DESCRICAO"))), 38) + Brancos(1) +
                  valor("##,###,##0.0000", l.value(S("VALOR_UNITARIO")), 9) + Brancos(2) +
                  valor("#,###,##0.00", l.value(S("VALOR_TOTAL")), 10));
        } else if (tipo == QLatin1String("D")) {
            // The percentage is joined to the description first and the whole is cut or padded to
            // 40, so the amount that follows stays in its column.
            corpo(Brancos(2) +
                  PadRight(Impresso(l.value(S("DESCRICAO"))) + S(" (") +
                               valor("##0.00%", l.value(S("VALOR_UNITARIO")), 7) + S(" )"),
                           40) +
                  Brancos(16) + valor("##,###,##0.00", l.value(S("VALOR_TOTAL")), 12));
        } else {
            if (cabecalhoVencimentos_) {
                cabecalhoVencimentos_ = false;
                corpo(Brancos(12) + S("VENCIMENTO(s):"));
                // The heading takes a body row of its own and may be the twelfth. In that case
                // corpo has just opened a new form, and this second call puts the carried total
                // above the first due date.
                transporte();
            }
            corpo(Brancos(13) + Impresso(l.value(S("DESCRICAO"))) + S("  -  ") +
                  valor("##,###,##0.00", l.value(S("VALOR_UNITARIO")), 12));
        }
    }

    void rodape() {
        // Pads the body until the counter reaches 35. Five body lines leave it at 26, so nine
        // blank rows follow. It enters at 32 at most, because a twelfth line would have opened a
        // new form.
        while (linha_ <= 34) {
            escreve(QString());
            ++linha_;
        }
        const QString obs = print::TextoImprimivel(TextoEmUmaLinha(Texto(nota_.value(S("OBSERVACAO_NOTA")))));
        const QString total = valor("#,###,##0.00", nota_.value(S("VALOR_TOTAL")), 12);
        if (!obs.isEmpty()) {
            // The observation prints in slices of 55, and characters past the 165th are left out.
            // A text of 60 fills the first row, puts 5 characters in the second and leaves the
            // third blank up to the total, which the padding holds in place. Without a text, two
            // empty rows and the total keep the same height of three.
            escreve(Brancos(1) + obs.left(55));
            escreve(Brancos(1) + PadRight(obs.mid(55, 55), 55));
            escreve(Brancos(1) + PadRight(obs.mid(110, 55), 55) + Brancos(1) + total);
        } else {
            pulaLinhas(2);
            escreve(Brancos(58) + total);
        }
        // Takes the counter from 35 to 41, so the loop below adds three rows. The last form then
        // has 16 header rows, 14 of body and padding, 3 of foot and these 3: again 36.
        linha_ += 6;
        while (linha_ <= 43) {
            escreve(QString());
            ++linha_;
        }
    }

    QVariantHash nota_;
    core::Decimal numero_;
    QString documento_;
    QString texto_;
    // Sum of the item values on the current form, used for the carry lines alone; the total in the
    // foot is the stored VALOR_TOTAL.
    core::Decimal total_;
    bool continua_ = false;
    bool cabecalhoVencimentos_ = true;
    int linha_ = 0;
    int naPagina_ = 0;
};

// The form goes whole to the configured printer (LPT1 when none).
void EnviaFormularios(const QByteArray& dados) {
    // Trimmed first, so a setting made up of blanks counts as no printer.
    const QString porta = Texto(LeConfiguracao(S(kConfiguracaoImpressoraVelumia))).trimmed();
    EnviaFormularioTexto(dados, porta.isEmpty() ? S("LPT1") : porta, S("Nota Velumia"), S("nota-velumia-"));
}

} // namespace

void ImprimeNotaAvulsaVelumia(QObject*, print::RDprint*) {
    const QVariant controle = LeConfiguracao(S("controla_formulario"));
    // Only a stored zero counts as zero; a missing setting behaves like any other value.
    const bool controleZero = !controle.isNull() && db::values::toDecimal(controle) == 0;
    db::Query notas(S("Data_Base"));
    notas.sql().setText(SqlNotas());
    notas.open();
    // The rows are copied out and the query closed before printing, because the same list is
    // walked twice: once to build the forms and once to mark the invoices.
    const LinhasLayout selecionadas = LinhasDoConjunto(notas);
    notas.close();
    if (selecionadas.empty()) return;
    FormularioVelumia formulario;
    for (const QVariantHash& n : selecionadas) formulario.nota(n);
    EnviaFormularios(core::toWindows1252(formulario.texto()));
    // Marked only once the printer took the forms, all in one transaction.
    db::Database* base = db::Database::find(S("Data_Base"));
    if (!base) throw Exception(QStringLiteral("Banco de dados Data_Base não encontrado."));
    db::Transaction transacao(*base);
    QStringList naoMarcadas;
    // An invoice that could not be marked does not stop the others: its number is collected, the
    // rest are committed, and the warning comes after the commit so that the transaction is not
    // held open while the message waits.
    for (const QVariantHash& n : selecionadas)
        if (!MarcaSituacaoNotaAvulsa(n.value(S("SEQUENCIAL_NOTA_SAIDA")), n.value(S("SITUACAO")), !controleZero))
            naoMarcadas << core::Decimal::fromVariant(n.value(S("NOTA_SAIDA"))).toString(0);
    transacao.commit();
    if (!naoMarcadas.isEmpty()) ui::Dialogs::messageDlg(AvisoNotaAvulsaNaoMarcada(naoMarcadas), ui::mtWarning, ui::mbOK);
}

} // namespace zelta::layouts
