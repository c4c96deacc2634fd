/*
 * Turns query rows and loose texts into the lines of TX2 records. The field writer is the centre:
 * it walks the current row and passes each value through valorCampoTX2, so that a value cannot
 * break out of its line. The e-mail functions share one address lookup and one rule for placing
 * the addresses, and differ in separator and wording. Padding and masks are left to the database.
 * The writers append to the caller's list, so the order of the calls is the order of the lines.
 */
#include "edoc/U_eDocTX2.h"

#include "platform/db/Query.h"

#include <QRegularExpression>

namespace zelta {

namespace {

const QString kQuebraLinha = QStringLiteral("\r\n");

// Trims as the field writer always has: every character up to the blank
// (control characters included) at both ends, and nothing else.
QString aparaTexto(const QString& texto) {
    // A no-break space (U+00A0) lies above the blank and is kept here, while QString::trimmed
    // would remove it. A text of blanks alone ends with inicio equal to fim and gives an empty
    // string.
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= u' ') ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ') --fim;
    return texto.mid(inicio, fim - inicio);
}

void linhasSql(db::Query& q, std::initializer_list<const char*> linhas) {
    for (const char* linha : linhas) q.sql().add(QString::fromUtf8(linha));
}

// The addresses of one stored e-mail field. A line break (or any other
// control character) typed into it would start lines of its own in the
// record, so each piece between them becomes an address of the list.
QStringList enderecosEmail(const QString& email) {
    // A run of control characters counts as one separator, so CR LF between two addresses gives
    // two entries and no empty one between them.
    static const QRegularExpression controle(QStringLiteral("[\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{2028}\\x{2029}]+"));
    QStringList enderecos;
    for (const QString& parte : email.split(controle, Qt::SkipEmptyParts))
        if (const QString endereco = parte.trimmed(); !endereco.isEmpty()) enderecos << endereco;
    return enderecos;
}

} // namespace

QString textoTX2(const QStringList& linhas) {
    QString texto;
    // The last line gets its break too; an empty list gives an empty text.
    for (const QString& linha : linhas) texto += linha + kQuebraLinha;
    return texto;
}

QString valorCampoTX2(const QString& texto) {
    // CR LF comes first in the alternatives so that the pair counts as one break, not two.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    // A final line break ends the last line; it does not start another.
    if (linhas.size() > 1 && linhas.last().isEmpty()) linhas.removeLast();
    // Each line is trimmed before joining, so indentation does not pile up inside the value. An
    // empty line in the middle still counts: "AB", "" and "CD" give "AB  CD" with two blanks.
    for (QString& linha : linhas) linha = aparaTexto(linha);
    return aparaTexto(linhas.join(u' '));
}

void escreverCamposTX2(QStringList& lista, const db::DataSet& query) {
    if (!query.active()) return;
    const auto& campos = query.fields();
    // Stopping one short leaves the key column out: of NOME, VALOR and ID only the first two
    // become lines. The signed index also makes the test fail at once for a query with no columns.
    for (qsizetype i = 0; i + 1 < campos.size(); ++i) {
        const db::Field* campo = campos.at(i);
        // This skip is what lets the queries drop a field with a CASE that has no ELSE: the null
        // result writes no line.
        if (campo->isNull()) continue;
        lista.append(campo->fieldName() + u'=' + valorCampoTX2(campo->asString()));
    }
}

void escreverCamposTX2FD(QStringList& lista, const db::DataSet& query) {
    escreverCamposTX2(lista, query);
}

qint64 gerarNumeroLote(QStringList& lista) {
    // A sequence number, once taken, is not given back by a rollback, so lot numbers can have
    // gaps. The integer type prints it as plain digits.
    const qint64 lote = qint64(ProximoValorSequence(QStringLiteral("ZELTA_NFE.sq_numero_lote")));
    lista.append(QStringLiteral("NumLote=") + QString::number(lote));
    return lote;
}

// UNION removes repeated rows, so an address stored twice for the recipient appears once. An
// address shared by recipient and carrier stays in both lists, because TIPO differs.
TEmailsNota buscarEmailsNota(double id_nota) {
    db::Query q(DataBaseName());
    linhasSql(q, {"SELECT 'D' TIPO, E.EMAIL, NF.NUMERO_DOCUMENTO",
                  "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.ENTIDADE_EMAIL E",
                  " WHERE E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
                  "   AND E.TIPO_MAIL = 'FA'",
                  "   AND NF.ID_NOTA_FISCAL = :id_nota",
                  "UNION",
                  "SELECT 'T' TIPO, E.EMAIL, NF.NUMERO_DOCUMENTO",
                  "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.TRANSPORTADORA T, ZELTA_VEN.ENTIDADE_EMAIL E",
                  " WHERE T.CODIGO_TRANSPORTADORA = NF.CODIGO_TRANSPORTADORA",
                  "   AND E.ID_ENTIDADE = T.ID_ENTIDADE",
                  "   AND E.TIPO_MAIL = 'FA'",
                  "   AND NF.ID_NOTA_FISCAL = :id_nota"});
    q.paramByName(QStringLiteral("id_nota")).setAsFloat(id_nota);
    q.open();
    QStringList destinatarios, transportadoras;
    TEmailsNota emails;
    for (q.first(); !q.eof(); q.next()) {
        const QStringList enderecos = enderecosEmail(q.fieldByName("EMAIL").asString());
        if (q.fieldByName("TIPO").asString() == QLatin1String("D"))
            destinatarios << enderecos;
        else
            transportadoras << enderecos;
        // Every row belongs to the same note, so overwriting is harmless; with no rows the number
        // stays empty, as do both lists.
        emails.numeroDocumento = q.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    emails.destinatarios = destinatarios.join(u',');
    emails.transportadoras = transportadoras.join(u',');
    return emails;
}

namespace {

void escreveEnderecos(QStringList& lista, const QString& destinatarios, const QString& transportadoras) {
    // Carriers are copied only when there is a recipient; alone, they take the recipient line
    // themselves. Both callers return earlier when the two lists are empty, so the line written
    // here has an address.
    if (!destinatarios.isEmpty() && !transportadoras.isEmpty()) {
        lista.append(QStringLiteral("EmailDestinatario=") + destinatarios);
        lista.append(QStringLiteral("EmailCCo=") + transportadoras);
    } else {
        lista.append(QStringLiteral("EmailDestinatario=") + (destinatarios.isEmpty() ? transportadoras : destinatarios));
    }
}

} // namespace

void gerarEmailTX2NFe(QStringList& lista, double id_nota) {
    const TEmailsNota emails = buscarEmailsNota(id_nota);
    if (emails.destinatarios.isEmpty() && emails.transportadoras.isEmpty()) return;
    escreveEnderecos(lista, emails.destinatarios, emails.transportadoras);
    lista.append(QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + emails.numeroDocumento);
    lista.append(QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "));
    lista.append(QStringLiteral("AnexaPDF=1"));
}

void gerarEmailTX2NFe(TNFe& registro) { gerarEmailTX2NFe(registro.NFe, registro.id_nota); }

void gerarEmailTX2NFSe(QStringList& lista, double id_nota) {
    const TEmailsNota emails = buscarEmailsNota(id_nota);
    if (emails.destinatarios.isEmpty() && emails.transportadoras.isEmpty()) return;
    QString destinatarios = emails.destinatarios;
    QString transportadoras = emails.transportadoras;
    // The exchange runs on the joined text, so a comma typed inside a stored e-mail field becomes
    // a semicolon as well.
    destinatarios.replace(u',', u';');
    transportadoras.replace(u',', u';');
    escreveEnderecos(lista, destinatarios, transportadoras);
    lista.append(QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + emails.numeroDocumento);
    lista.append(QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "));
}

QString completarDireita(const QVariant& valor, const QString& modelo) {
    QString texto = valor.isNull() ? QString() : valor.toString();
    // Oracle treats an empty string as null and RPAD of null is null, so a blank stands in to give
    // the padding something to extend. With a model of five characters, "AB" gives "AB" and three
    // blanks, and "ABCDEFG" gives "ABCDE".
    if (texto.isEmpty()) texto = QStringLiteral(" ");
    return db::Query::scalar(QStringLiteral("SELECT  RPAD(:VALOR, :TAMANHO) as RESULTADO FROM DUAL"),
                             {{QStringLiteral("VALOR"), texto}, {QStringLiteral("TAMANHO"), qint64(modelo.size())}})
        .toString();
}

QString formatarDataMascara(const QString& dataHora, const QString& mascara) {
    QString mascaraBanco = mascara;
    mascaraBanco.replace(u',', u'.');
    // The text must follow the fixed pattern of the TO_DATE; another format makes the database
    // raise an error.
    return db::Query::scalar(
               QStringLiteral(
                   "SELECT TO_CHAR(TO_DATE(:VALOR, 'DD/MM/YYYY HH24:MI:SS'), :MASCARA) AS RESULTADO FROM DUAL"),
               {{QStringLiteral("VALOR"), dataHora}, {QStringLiteral("MASCARA"), mascaraBanco}})
        .toString();
}

QString formatarNumeroMascara(const QString& mascara, double numero) {
    QString mascaraBanco = mascara;
    mascaraBanco.replace(u',', u'.');
    // The SQL adds its own FM, and LENGTH must count the mask without it. For "990,00" and 12.5
    // the mask becomes "990.00", the database returns "12.50" padded to six and trimmed again, and
    // the comma of the original mask turns it into "12,50".
    mascaraBanco.remove(QStringLiteral("FM"));
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("SELECT TRIM(LPAD(TO_CHAR(:NUMERO, 'FM' || :MASCARA), LENGTH(:MASCARA))) AS RESULTADO FROM DUAL"));
    q.paramByName(QStringLiteral("NUMERO")).setAsFloat(numero);
    q.paramByName(QStringLiteral("MASCARA")).setAsString(mascaraBanco);
    q.open();
    QString resultado = q.fieldByName("RESULTADO").asString();
    if (mascara.contains(u',')) resultado.replace(u'.', u',');
    return resultado;
}

QString modeloNota(double id_nota) {
    db::Query q(DataBaseName());
    linhasSql(q, {"SELECT NVL(M.CODIGO, '55') MODELO",
                  "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_FIS.MODELO_DOCUMENTO_EFD M",
                  " WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = NF.ID_MODELO_DOCUMENTO_EFD",
                  "   AND NF.ID_NOTA_FISCAL = :id_nota"});
    // The outer join keeps a note without a model, and NVL gives it 55; the test below covers an
    // empty result.
    q.open({{QStringLiteral("id_nota"), id_nota}});
    const QString modelo = q.firstValue().toString();
    return modelo.isEmpty() ? QStringLiteral("55") : modelo;
}

QString modeloCupom(double id_cupom, const QString& banco) {
    db::Query q(banco);
    linhasSql(q, {"SELECT M.CODIGO MODELO",
                  "  FROM ZELTA_PDV.CUPOM C, ZELTA_PDV.MODELO_DOCUMENTO_EFD M",
                  " WHERE M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD",
                  "   AND C.ID_CUPOM = :id_cupom"});
    // Unlike modeloNota there is no default here: the joins are inner and an empty answer is
    // passed on to the caller.
    q.open({{QStringLiteral("id_cupom"), id_cupom}});
    return q.firstValue().toString();
}

} // namespace zelta
