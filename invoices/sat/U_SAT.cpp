/*
 * Sends point-of-sale coupons to a SAT manager over HTTP, and consults, prints and cancels them
 * there. A constructor loads the terminal's settings and prepares the address and headers that
 * later requests share. Sending builds a text record of name=value lines from database queries,
 * posts it, stores it on the coupon, then consults the manager and saves the resulting state
 * before printing. Replies are one line of fields split by a configured delimiter, read in a fixed
 * order by CamposSAT. Failures travel as exceptions whose text is meant for the user.
 */
#include "invoices/sat/U_SAT.h"

#include "frame/U_ZELTA.h"
#include "platform/core/PrivateTemp.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/UrlEncoding.h"
#include "platform/print/PdfTools.h"
#include "platform/ui/LogPane.h"

#include <QDateTime>
#include <QUrl>

#include <utility>
#include <QUuid>

namespace zelta {

namespace {

// Joined between endereco_ and the operation's name, as in "imprime", "envia" or "cancela";
// endereco_ therefore must not end in a slash.
const QString kRaiz = QStringLiteral("/ManagerAPIWeb/nfce/");

// A column absent from the query and a null value both come back as an empty string, so one
// isEmpty test covers either case. This lets terminal serve two queries with different column
// lists.
QString coluna(const db::DataSet& q, const char* nome) {
    const db::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace

// For example "A=1 ç" becomes "A%3D1+%C3%A7": the equals sign is escaped, the blank turns into a
// plus, and the accented letter gives two escapes because it takes two bytes in UTF-8.
QByteArray TSAT::codificaTX2(const QString& tx2) {
    // The whole record as one form value: UTF-8, a blank as "+", letters,
    // digits and "@!$'()*-._" as they are, every other byte as "%XX".
    static const QByteArray livres = QByteArrayLiteral("@!$'()*-._");
    static const char hex[] = "0123456789ABCDEF";
    QByteArray corpo;
    for (const char c : tx2.toUtf8()) {
        // Without the unsigned type, bytes above 127 could be negative, and the shift would index
        // outside the hex digits.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || livres.contains(c)) corpo += c;
        else if (b == ' ') corpo += '+';
        else corpo += '%' + QByteArray(1, hex[b >> 4]) + QByteArray(1, hex[b & 15]);
    }
    return corpo;
}

// Works position by position, so de and para must stay the same length and in the same order. "São
// José nº 5" becomes "Sao Jose n. 5"; a character not listed, such as "ñ", passes unchanged.
QString TF_SAT::ReplaceCaracteres(const QString& texto) {
    static const QString de = QStringLiteral("áçéíóúàèìòùâêîôûãõëüÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString resultado = texto;
    for (QChar& c : resultado) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0) c = para.at(i);
    }
    return resultado;
}

// Connection type 1 reads the coupon from the PDV's own database and other types from the default
// one. The id is kept as text without exponent or decimals: 1234567 stays "1234567", where Qt's
// default format would give "1.23457e+06". That text later identifies the coupon to the manager.
TSAT::TSAT(std::uint8_t tipoConexao, double idCupom, const QString& bancoPDV)
    : banco_(tipoConexao == 1 ? bancoPDV : DataBaseName()), idCupom_(QString::number(idCupom, 'f', 0)) {
    http_.setRaiseHttpErrors(true);
    // The outer joins keep the coupon's row even when its PDV, parameters or company are missing.
    // Those columns are then null, and the checks below can name the setting that lacks a value.
    db::Query q(banco_);
    // The customer is informed unless the coupon carries the anonymous
    // consumer's CPF (a coupon without CPF counts as informed); the address
    // checked is the rural property's when the coupon is issued to one.
    q.open(QStringLiteral("SELECT V.SAT_PORTA, V.SAT_IP, V.SEQUENCIAL_PDV, C.NUMERO_CUPOM, P.SAT_DELIMITADOR,"
                          "       V.NFCE_IMPRESSORA, V.SAT_SERIE, V.FORMA_IMPRESSAO, P.CNPJ_SOFTWARE_HOUSE, P.SAT_VERSAO,"
                          "       P.SAT_ID_MODELO_DOCUMENTO, V.SAT_SIGN_AC,"
                          "       DECODE(C.CPF, '00000000000', 0, 1) INFORMADO_CLIENTE,"
                          "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_UF, PR.UF) CLI_UF,"
                          "       INITCAP(TRIM(DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_MUNI, PR.MUNICIPIO))) CLI_MUNI,"
                          "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_BAIRRO, PR.BAIRRO) CLI_BAIRRO,"
                          "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_END, PR.ENDERECO) CLI_END,"
                          "       P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, E.CGC"
                          "  FROM ZELTA_PDV.CUPOM C, ZELTA_PDV.PDV V, ZELTA_PDV.PARAMETROS P, ZELTA_PDV.EMPRESA E,"
                          "       ZELTA_PDV.PROPRIEDADE_RURAL PR"
                          " WHERE V.SEQUENCIAL_PDV(+) = C.SEQUENCIAL_PDV"
                          "   AND E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"
                          "   AND P.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"
                          "   AND PR.ID_PROPRIEDADE_RURAL(+) = C.ID_PROPRIEDADE_RURAL"
                          "   AND C.ID_CUPOM = :ID_CUPOM"),
           {{QStringLiteral("ID_CUPOM"), idCupom}});
    const QString porta = coluna(q, "SAT_PORTA");
    const QString ip = coluna(q, "SAT_IP");
    if (porta.isEmpty() || ip.isEmpty())
        throw Exception(QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
    // Read directly rather than through coluna, whose trimming would reduce a delimiter made of
    // blanks or a tab to nothing.
    delimitador_ = q.isEmpty() ? QString() : q.fieldByName("SAT_DELIMITADOR").asString();
    if (delimitador_.isEmpty())
        throw Exception(QStringLiteral("O delimitador de campo utilizado na leitura do arquivo de retorno não está "
                                       "configurado na zelta_pdv.parametros campo sat_delimitador."));
    cnpjSoftwareHouse_ = coluna(q, "CNPJ_SOFTWARE_HOUSE");
    if (cnpjSoftwareHouse_.isEmpty()) throw Exception(QStringLiteral("O CNPJ da Software House não está parametrizado."));
    versao_ = coluna(q, "SAT_VERSAO");
    if (versao_.isEmpty()) throw Exception(QStringLiteral("A versão do SAT utilizado não está parametrizada."));
    modeloDocumento_ = coluna(q, "SAT_ID_MODELO_DOCUMENTO");
    if (modeloDocumento_.isEmpty())
        throw Exception(QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado."));
    assinatura_ = coluna(q, "SAT_SIGN_AC");
    if (assinatura_.isEmpty()) throw Exception(QStringLiteral("A assinatura do SAT não está parametrizada."));
    informadoCliente_ = coluna(q, "INFORMADO_CLIENTE") == u"1";
    cliUf_ = coluna(q, "CLI_UF");
    cliMunicipio_ = coluna(q, "CLI_MUNI");
    cliBairro_ = coluna(q, "CLI_BAIRRO");
    cliEndereco_ = coluna(q, "CLI_END");
    // These four values feed the customer's address in the record, so a gap is reported here,
    // before anything is sent. A coupon with the anonymous CPF skips the checks, since
    // AppendCabecalho sends no address for it.
    if (informadoCliente_) {
        if (cliUf_.isEmpty()) throw Exception(QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."));
        if (cliMunicipio_.isEmpty())
            throw Exception(QStringLiteral("O município do cliente não foi informado. Por favor verifique se o município está informado no "
                                           "cadastro do cliente."));
        if (cliBairro_.isEmpty()) throw Exception(QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro "
                                           "do cliente."));
        if (cliEndereco_.isEmpty())
            throw Exception(QStringLiteral("O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no "
                                           "cadastro do cliente."));
    }
    numeroCupom_ = coluna(q, "NUMERO_CUPOM");
    // Runs after the validations; it fills the service address and request headers the other
    // methods depend on.
    terminal(q);
}

// Prepares an object for a terminal without a coupon, which is enough for ImprimirCFE. It sets
// neither the coupon id nor the reply delimiter, which sending, consulting and cancelling rely on.
TSAT::TSAT(double sequencialPDV, const QString& banco) : banco_(banco) {
    http_.setRaiseHttpErrors(true);
    db::Query q(banco_);
    q.open(QStringLiteral("SELECT V.SAT_PORTA, V.SAT_IP, V.SEQUENCIAL_PDV, V.NFCE_IMPRESSORA, V.SAT_SERIE, V.FORMA_IMPRESSAO,"
                          "       P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, E.CGC"
                          "  FROM ZELTA_PDV.PDV V, ZELTA_PDV.PARAMETROS P, ZELTA_PDV.EMPRESA E"
                          " WHERE E.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA"
                          "   AND P.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA"
                          "   AND V.SEQUENCIAL_PDV = :SEQUENCIAL_PDV"),
           {{QStringLiteral("SEQUENCIAL_PDV"), sequencialPDV}});
    if (coluna(q, "SAT_PORTA").isEmpty() || coluna(q, "SAT_IP").isEmpty())
        throw Exception(QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
    terminal(q);
}

// Shared by both constructors, so a column read here has to be selected in both queries; one left
// out of either would quietly read as empty.
void TSAT::terminal(const db::DataSet& q) {
    endereco_ = enderecoServico(coluna(q, "SAT_IP"), coluna(q, "SAT_PORTA"));
    sequencialPdv_ = coluna(q, "SEQUENCIAL_PDV");
    impressora_ = coluna(q, "NFCE_IMPRESSORA");
    serie_ = coluna(q, "SAT_SERIE");
    formaImpressao_ = coluna(q, "FORMA_IMPRESSAO");
    // Every request carries the manager's sign-in cookie (the company's e-Doc
    // settings of the point of sale); as a secret it never reaches a log.
    QString cnpj;
    // The cookie takes the company number as bare digits: "11.222.333/0001-44" goes as
    // "11222333000144".
    for (QChar c : coluna(q, "CGC"))
        if (c.isDigit()) cnpj += c;
    const QString cookie = QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") +
        coluna(q, "EDOC_GRUPO") + QStringLiteral("&usuario=") + coluna(q, "EDOC_USUARIO") + QStringLiteral("&senha=") +
        coluna(q, "EDOC_SENHA") + u';';
    http_.setHeader("Cookie", cookie.toUtf8(), true);
    http_.setHeader("Accept", "*/*");
    http_.setHeader("Content-Language", "pt-br");
}

// Accepts a bare host, which gets plain HTTP, or one with a scheme in either letter case. Given
// the https scheme, the host "sat/" and port 8443, the result keeps https, loses the slash and
// ends in "sat:8443".
QString TSAT::enderecoServico(const QString& ip, const QString& porta) {
    const QString endereco = ip.trimmed();
    for (const char* esquema : {"https://", "http://"})
        if (endereco.startsWith(QLatin1String(esquema), Qt::CaseInsensitive)) {
            // Cut by the scheme's length so it can be put back in lower case. Trailing slashes
            // must go, or the port would land after them.
            QString resto = endereco.mid(qsizetype(qstrlen(esquema)));
            while (resto.endsWith(u'/')) resto.chop(1);
            return QLatin1String(esquema) + resto + u':' + porta.trimmed();
        }
    return QStringLiteral("http://") + endereco + u':' + porta.trimmed();
}

// Answers the address of the extract only if it points to the same scheme, host and port as the
// configured service, otherwise an empty string. The PDF is fetched with the same HTTP client,
// whose headers include the sign-in cookie, so a reply naming another host must not be followed.
QString TSAT::enderecoPdf(const QString& resposta, const QString& servico) {
    const QUrl url(resposta.trimmed(), QUrl::StrictMode);
    const QUrl base(servico);
    // Strict parsing turns malformed text, such as an error message in place of an address, into
    // an invalid URL. Relative addresses and those carrying a user name are refused as well.
    if (!url.isValid() || url.isRelative() || !url.userInfo().isEmpty()) return {};
    // A missing port counts as the scheme's default, so an https address without a port equals one
    // that spells out 443.
    const auto porta = [](const QUrl& u) { return u.port(u.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80); };
    if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0 ||
        url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || porta(url) != porta(base))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

// With print form "E" the manager prints the extract itself and its reply is returned at once. In
// the other forms the reply is the address of a PDF, which is downloaded, saved to a temporary
// file and printed from this machine. Both paths return the manager's first reply, not the PDF.
QString TSAT::ImprimirCFE(const QString& chave) {
    const bool noManager = formaImpressao_ == u"E";
    net::FormFields campos{{QStringLiteral("ChaveNota"), chave},
                           {QStringLiteral("Url"), noManager ? QStringLiteral("0") : QStringLiteral("1")},
                           {QStringLiteral("ModoImpressao"), noManager ? QStringLiteral("impressora") : QStringLiteral("PDF")}};
    if (noManager) {
        // Without a configured printer the field is left out instead of being sent empty.
        if (!impressora_.isEmpty()) campos << qMakePair(QStringLiteral("Impressora"), impressora_);
        campos << qMakePair(QStringLiteral("quantidade"), QStringLiteral("1"));
    }
    const QString resposta = http_.get(net::withQuery(endereco_ + kRaiz + QStringLiteral("imprime"), campos)).text();
    if (noManager) return resposta;
    const QString endereco = enderecoPdf(resposta, endereco_);
    // The refused reply is quoted in the message, cut to 200 characters in case it is a whole
    // page.
    if (endereco.isEmpty())
        throw Exception(QStringLiteral("O endereço do extrato do CF-e não pertence ao serviço do SAT configurado: ") +
                        resposta.trimmed().left(200));
    const QByteArray pdf = http_.get(endereco).body;
    // An error page can arrive with a successful HTTP status; checking the PDF signature keeps it
    // from going to the printer.
    if (!pdf.startsWith("%PDF-")) throw Exception(QStringLiteral("O extrato do CF-e recebido do SAT não é um PDF."));
    // A name of its own in the user's private folder: the key only as digits.
    QString nome;
    // Dropping non-digits keeps path separators out of the file name.
    for (QChar c : chave)
        if (c.isDigit()) nome += c;
    // The random part gives two prints of the same coupon separate files, as the file is created
    // new.
    const QString caminho = core::privateTempFolder() + QStringLiteral("CFe") + nome.left(44) + u'-' +
        QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf");
    {
        // The inner block ends the file object's life, and so closes the file, before the print
        // call opens it by path.
        const std::unique_ptr<QFile> arquivo = core::createNewFile(caminho);
        // The flush matters as much as the write: buffered data may fail to reach the disk only at
        // that point.
        if (arquivo->write(pdf) != pdf.size() || !arquivo->flush())
            throw Exception(QStringLiteral("Não foi possível gravar o extrato do CF-e: ") + arquivo->errorString());
    }
    print::printFile(caminho, impressora_);
    return resposta;
}

// Just the first line counts. With "|" as delimiter, "a|b|c\r\nmore" gives the fields a, b and c;
// the carriage return would otherwise stick to the last one.
QStringList TSAT::camposResposta(const QString& resposta, const QString& delimitador) {
    QString linha = resposta;
    const qsizetype fim = linha.indexOf(u'\n');
    if (fim >= 0) linha = linha.left(fim);
    linha.remove(u'\r');
    return linha.split(delimitador);
}

// Turns a reply containing EXCEPTION, in any letter case, into an exception with the manager's own
// words. The first two fields are dropped and the others rejoined, so delimiters inside the
// message survive: "EXCEPTION,X,Bad value, retry" gives " Bad value, retry".
void TSAT::VerificarExcecaoRetorno(const QString& resposta, const QString& delimitador) {
    if (!resposta.contains(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive)) return;
    throw Exception(u' ' + camposResposta(resposta, delimitador).mid(2).join(delimitador).trimmed());
}

// Must pass before a reply is walked by fields. The empty test is needed on its own, because
// contains answers true for an empty string; CamposSAT would then find its delimiter at position 0
// and return empty fields without advancing.
void TSAT::ExigeDelimitador(const QString& resposta, const QString& delimitador) {
    if (delimitador.isEmpty() || !resposta.contains(delimitador))
        throw Exception(QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                                       "diferente do Delimitador configurado no RurirOrev, por favor verifique."));
}

// Turns one row into tag lines, with the column alias as the tag's name, so renaming an alias in
// the SQL changes the record. Null and blank differ: a null CPF_E03 produces no line, while a
// blank IM_C13 produces "IM_C13=" with no value.
void TF_SAT::GerarTags(QStringList& arquivo, const db::DataSet& tags) {
    for (const db::Field* f : tags.fields()) {
        // FIM closes the list of tags; a column selected after it would not be sent.
        if (f->fieldName().compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0) break;
        if (f->isNull()) continue;
        // A value must stay on one line, since a line break inside it would start a new entry in
        // the record.
        arquivo << f->fieldName() + u'=' + TextoEmUmaLinha(ReplaceCaracteres(f->asString())).trimmed();
    }
}

// The order is part of the record: INCLUIR opens it, header, items and payments follow, and SALVAR
// closes it. IdIntegracao carries the coupon id, the same value ConsultarCFeSAT later searches by.
QStringList TSAT::RegistroCFe(bool cst900) const {
    // The flag tells the caller's coupons apart; the record is the same.
    Q_UNUSED(cst900);
    QStringList tx2{QStringLiteral("Formato=tx2"), QStringLiteral("IdIntegracao=") + idCupom_, QStringLiteral("INCLUIR")};
    AppendCabecalho(tx2);
    AppendItens(tx2);
    AppendPagamentos(tx2);
    // The manager prints on the PDV's own printer when it prints the extract itself.
    if (formaImpressao_ == u"E" && !impressora_.isEmpty()) tx2 << QStringLiteral("Impressora=") + impressora_;
    tx2 << QStringLiteral("SALVAR");
    return tx2;
}

// Writes one INCLUIRITEM to SALVARITEM block per item row. The four code lists are SQL fragments,
// quotes included, that fill the IN conditions of the query.
void TSAT::AppendItens(QStringList& tx2) const {
    // One part per item in the order the PDV entered them. The ICMS group
    // goes by the item's three-character code: the origin for every listed
    // code, the two-digit CST of the normal regime, or the simplified
    // regime's CSOSN (whole, as the SAT's layout takes it), and the rate for
    // the taxed codes. PIS and COFINS go by rate, or by quantity under CST 03.
    // A number the database writes as it is keeps its digits, with the point
    // the SAT reads (the session's decimal comma would not pass).
    static const QString listaIcms = QStringLiteral(
        "'000','010','020','030','040','041','050','051','060','070','090','100','101','102','110','120','130','140',"
        "'141','150','151','160','170','190','200','201','202','210','220','230','240','241','250','251','260','270',"
        "'290','500','900'");
    // These codes also belong to the list above, so they keep the origin tag, but they go out
    // whole as CSOSN and not as a two-digit CST.
    static const QString csosn = QStringLiteral("'101','102','201','202','500','900'");
    // Taken with the other lists, '020' sends CST "20" and a rate, '060' sends CST "60" without a
    // rate, '102' sends CSOSN "102" without a rate, and '900' sends CSOSN "900" with one.
    static const QString comAliquota = QStringLiteral(
        "'000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900'");
    // '03' is listed because it goes by quantity and has tags of its own. A null CST is excluded
    // separately in the SQL, so it sends neither base nor rate.
    static const QString semBase = QStringLiteral("'03','04','06','07','08','09'");
    // The aliases are quoted because Oracle would fold them to upper case and GerarTags writes
    // them as tag names. ROW_NUMBER closes gaps: items numbered 1, 3 and 4 go as 1, 2 and 3. An
    // NCM of "1012100" is padded to "01012100", origin 9 is sent as 0, and a PIS rate of 1.65 is
    // divided to 0.0165 before formatting. The CASE expressions without ELSE yield null, which
    // GerarTags leaves out.
    const QString sql = QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY CPI.NUMERO_ITEM, CPI.ID_CUPOM_ITEM) \"nItem_H02\","
        "       CPI.CODIGO_PRODUTO \"cProd_I02\", NULL \"cEAN_I03\", CPI.DESCRICAO \"xProd_I04\","
        "       CASE WHEN TRIM(CPI.NCM) = '99' THEN CPI.NCM"
        "            ELSE LPAD(TRIM(REPLACE(CPI.NCM, '.', '')), 8, '0') END \"NCM_I05\","
        "       LPAD(TRIM(REPLACE(CPI.CEST, '.', '')), 7, '0') \"CEST_I05C\","
        "       CPI.CFOP \"CFOP_I06\", CPI.UNIDADE \"uCom_I07\","
        "       ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.QUANTIDADE, 4) \"qCom_I08\","
        "       ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.VALOR_UNITARIO, 2) \"vUnCom_I09\","
        "       'A' \"indRegra_I11\","
        "       CASE WHEN NVL(CPI.VALOR_DESCONTO, 0) <> 0 OR NVL(CPI.VALOR_DESCONTO_VENDA, 0) <> 0"
        "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(NVL(CPI.VALOR_DESCONTO, 0) + NVL(CPI.VALOR_DESCONTO_VENDA, 0), 2)"
        "       END \"vDesc_I12\","
        "       CASE WHEN NVL(CPI.VALOR_ACRESCIMO, 0) <> 0 OR NVL(CPI.VALOR_ACRESCIMO_VENDA, 0) <> 0"
        "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(NVL(CPI.VALOR_ACRESCIMO, 0) + NVL(CPI.VALOR_ACRESCIMO_VENDA, 0), 2)"
        "       END \"vOutro_I13\","
        "       CASE WHEN CPI.VALOR_APROXIMADO_TRIBUTOS > 0"
        "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.VALOR_APROXIMADO_TRIBUTOS, 2)"
        "            ELSE REPLACE(TO_CHAR(CPI.VALOR_TRIBUTOS), ',', '.') END \"VITEM12741_M02\","
        "       CASE WHEN CPI.ICMS_CST IN (%1) THEN DECODE(CPI.ORIGEM, 9, '0', TO_CHAR(CPI.ORIGEM)) END \"Orig_N06\","
        "       CASE WHEN CPI.ICMS_CST IN (%1) AND CPI.ICMS_CST NOT IN (%2) THEN SUBSTR(CPI.ICMS_CST, 2, 2) END \"CST_N07\","
        "       CASE WHEN CPI.ICMS_CST IN (%3) THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.ALIQUOTA_ICMS, 2) END \"pICMS_N08\","
        "       CASE WHEN CPI.ICMS_CST IN (%2) THEN CPI.ICMS_CST END \"CSOSN_N10\","
        "       CPI.PIS_CST \"CST_Q07\","
        "       CASE WHEN CPI.PIS_CST IS NOT NULL AND CPI.PIS_CST NOT IN (%4)"
        "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.PIS_BASE, 2) END \"vBC_Q08\","
        "       CASE WHEN CPI.PIS_CST IS NOT NULL AND CPI.PIS_CST NOT IN (%4)"
        "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.PIS_ALIQUOTA / 100, 4) END \"pPIS_Q09\","
        "       CASE WHEN CPI.PIS_CST = '03' THEN REPLACE(TO_CHAR(CPI.QUANTIDADE), ',', '.') END \"qBCProd_Q11\","
        "       CASE WHEN CPI.PIS_CST = '03' THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.PIS_VALOR, 2) END \"vAliqProd_Q12\","
        "       CPI.COFINS_CST \"CST_S07\","
        "       CASE WHEN CPI.COFINS_CST IS NOT NULL AND CPI.COFINS_CST NOT IN (%4)"
        "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.COFINS_BASE, 2) END \"vBC_S08\","
        "       CASE WHEN CPI.COFINS_CST IS NOT NULL AND CPI.COFINS_CST NOT IN (%4)"
        "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.COFINS_ALIQUOTA / 100, 4) END \"pCOFINS_S09\","
        "       CASE WHEN CPI.COFINS_CST = '03' THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.QUANTIDADE, 2) END \"qBCProd_S11\","
        "       CASE WHEN CPI.COFINS_CST = '03' THEN ZELTA_PDV.FORMAT_VALOR_NFCE(CPI.COFINS_VALOR, 2) END \"vAliqProd_S12\","
        "       '#FIM TAGS#' FIM"
        "  FROM ZELTA_PDV.CUPOM_ITEM CPI"
        " WHERE CPI.ID_CUPOM = :P_ID_CUPOM"
        " ORDER BY CPI.NUMERO_ITEM, CPI.ID_CUPOM_ITEM")
                            .arg(listaIcms, csosn, comAliquota, semBase);
    db::Query itens(banco_);
    // The id goes back from text to a number to match the column.
    itens.open(sql, {{QStringLiteral("P_ID_CUPOM"), idCupom_.toDouble()}});
    for (itens.first(); !itens.eof(); itens.next()) {
        tx2 << QStringLiteral("INCLUIRITEM");
        TF_SAT::GerarTags(tx2, itens);
        tx2 << QStringLiteral("SALVARITEM");
    }
}

void TSAT::AppendCabecalho(QStringList& tx2) const {
    // In the test environment (2) the SAT takes only its fixed test numbers.
    // A customer without a CPF goes as a blank CNPJ; the anonymous consumer's
    // CPF ("00000000000") sends neither number nor address.
    db::Query tags(banco_);
    // The customer's number is placed by length: 14 characters fill CNPJ_E02, while fewer fill
    // CPF_E03 and leave CNPJ_E02 blank. A customer in state 'EX' fills neither. If the rural
    // property has a CNPJ, that number takes CNPJ_E02 and CPF_E03 is dropped. Columns that yield '
    // ' rather than null do so to keep the tag in the record with no value. The cash register
    // number is padded, 7 becoming "007".
    tags.open(QStringLiteral(
                  "SELECT TRIM(P.SAT_VERSAO) \"versaoDadosEnt_A03\","
                  "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFCE, 2, '22222222222222', P.CNPJ_SOFTWARE_HOUSE) \"CNPJ_B11\","
                  "       TRIM(V.SAT_SIGN_AC) \"signAC_B12\","
                  "       LPAD(C.SEQUENCIAL_PDV, 3, '0') \"numeroCaixa_B14\","
                  "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFCE, 2, '11111111111111',"
                  "              LPAD(ZELTA_PDV.SO_NUMERO(E.CGC), 14, '0')) \"CNPJ_C02\","
                  "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFCE, 2, '111111111111',"
                  "              NVL(ZELTA_PDV.SO_NUMERO(E.IE), ' ')) \"IE_C12\","
                  "       ' ' \"IM_C13\", ' ' \"cRegTribISSQN_C15\", 'N' \"indRatISSQN_C16\","
                  "       CASE WHEN PR.CNPJ IS NULL THEN"
                  "              CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(C.CLI_UF, ' ') <> 'EX'"
                  "                   THEN C.CPF ELSE ' ' END"
                  "            WHEN C.CPF IS NOT NULL THEN ZELTA_PDV.SO_NUMERO(PR.CNPJ) END \"CNPJ_E02\","
                  "       CASE WHEN PR.CNPJ IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000'"
                  "                 AND NVL(C.CLI_UF, ' ') <> 'EX'"
                  "            THEN C.CPF END \"CPF_E03\","
                  "       C.CLI_NOME \"XNOME_E04\","
                  "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000'"
                  "            THEN DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_END, PR.ENDERECO) END \"xLgr_G02\","
                  "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000'"
                  "            THEN NVL(DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_NUMERO, PR.NUMERO), 'S/N') END \"nro_G03\","
                  "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000'"
                  "            THEN DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_BAIRRO, PR.BAIRRO) END \"xBairro_G05\","
                  "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000'"
                  "            THEN INITCAP(TRIM(DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_MUNI, PR.MUNICIPIO))) END \"xMun_G06\","
                  "       CASE WHEN NVL(C.CPF, ' ') <> '00000000000'"
                  "            THEN DECODE(C.ID_PROPRIEDADE_RURAL, NULL, C.CLI_UF, PR.UF) END \"UF_G07\","
                  "       CASE WHEN C.VALOR_APROXIMADO_TRIBUTOS > 0"
                  "            THEN ZELTA_PDV.FORMAT_VALOR_NFCE(C.VALOR_APROXIMADO_TRIBUTOS, 2)"
                  "            ELSE REPLACE(TO_CHAR(C.VALOR_TOTAL_TRIBUTOS), ',', '.') END \"vCFeLei12741_W22\","
                  "       '#FIM TAGS#' FIM"
                  "  FROM ZELTA_PDV.CUPOM C, ZELTA_PDV.PDV V, ZELTA_PDV.PARAMETROS P, ZELTA_PDV.EMPRESA E,"
                  "       ZELTA_PDV.PROPRIEDADE_RURAL PR"
                  " WHERE V.SEQUENCIAL_PDV(+) = C.SEQUENCIAL_PDV"
                  "   AND E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"
                  "   AND P.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"
                  "   AND PR.ID_PROPRIEDADE_RURAL(+) = C.ID_PROPRIEDADE_RURAL"
                  "   AND C.ID_CUPOM = :P_ID_CUPOM"),
              {{QStringLiteral("P_ID_CUPOM"), idCupom_.toDouble()}});
    // A coupon that is not found adds no header lines.
    if (!tags.isEmpty()) TF_SAT::GerarTags(tx2, tags);
}

// One query text serves three groups: %1 is the amount and %2 the condition. Each receipt becomes
// its own PAGAMENTO part, ordered by id within its group.
void TSAT::AppendPagamentos(QStringList& tx2) const {
    // Card receipts whose terminal sale stands, then the other manual ones,
    // then cash, which carries the change so that the payments add up to what
    // the customer handed over.
    static const QString base = QStringLiteral(
        "SELECT FP.CODIGO_FORMA_PGTO_SEFAZ \"cMP_WA03\", ZELTA_PDV.FORMAT_VALOR_NFCE(%1, 2) \"vMP_WA04\","
        "       NULL \"cAdmC_WA05\", '#FIM TAGS#' FIM"
        "  FROM ZELTA_PDV.CUPOM_RECEBIMENTO CR"
        "  JOIN ZELTA_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = CR.ID_FORMA_PAGAMENTO"
        "  JOIN ZELTA_PDV.CUPOM C ON C.ID_CUPOM = CR.ID_CUPOM"
        " WHERE CR.ID_CUPOM = :P_ID_CUPOM AND %2"
        " ORDER BY CR.ID_CUPOM_RECEBIMENTO");
    // The conditions do not overlap, so a receipt is sent once at most. A null origin counts as
    // manual, 'M'. A terminal receipt needs a 'CRT' operation and no 'CNC' one. For cash, a
    // receipt of 45.00 with 5.00 of change goes out as 50.00.
    const QString grupos[][2] = {
        {QStringLiteral("CR.VALOR"),
         QStringLiteral("CR.ORIGEM = 'T' AND NVL(FP.CODIGO_FORMA_PGTO_SEFAZ, ' ') <> '01'"
                        " AND EXISTS (SELECT 1 FROM ZELTA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO ="
                        " CR.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CRT')"
                        " AND NOT EXISTS (SELECT 1 FROM ZELTA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO ="
                        " CR.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CNC')")},
        {QStringLiteral("CR.VALOR"),
         QStringLiteral("NVL(CR.ORIGEM, 'M') = 'M' AND NVL(FP.CODIGO_FORMA_PGTO_SEFAZ, ' ') <> '01'")},
        {QStringLiteral("CR.VALOR + NVL(C.VALOR_TROCO, 0)"),
         QStringLiteral("NVL(CR.ORIGEM, 'M') = 'M' AND FP.CODIGO_FORMA_PGTO_SEFAZ = '01'")},
    };
    // The order of this table is the order of the payments in the record.
    for (const auto& grupo : grupos) {
        db::Query tags(banco_);
        tags.open(base.arg(grupo[0], grupo[1]), {{QStringLiteral("P_ID_CUPOM"), idCupom_.toDouble()}});
        for (tags.first(); !tags.eof(); tags.next()) {
            tx2 << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
            TF_SAT::GerarTags(tx2, tags);
            tx2 << QStringLiteral("SALVARPARTE=PAGAMENTO");
        }
    }
}

// Goes through the whole emission: build, post, keep the record, check the reply, consult, print.
// The send reply merely confirms acceptance; the caller's retorno is filled by ConsultarCFeSAT.
// Any Exception on the way is raised again under one common heading that keeps its message.
void TSAT::enviarCFESat(bool cst900, TRetornoManager& retorno, ui::LogPane* pane) {
    Q_UNUSED(pane);
    try {
        // The same text is posted and then stored, so the coupon keeps what was sent, before URL
        // encoding.
        const QString tx2 = RegistroCFe(cst900).join(QStringLiteral("\r\n"));
        const QString resposta =
            http_.post(endereco_ + kRaiz + QStringLiteral("envia"), codificaTX2(tx2),
                       QByteArrayLiteral("application/x-www-form-urlencoded"))
                .text();
        // What the manager was sent stays on the coupon once it answered, whatever it said.
        try {
            db::Query q(banco_);
            q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM"));
            q.paramByName(QStringLiteral("TXT2")).setAsMemo(tx2);
            q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom_.toDouble());
            // Committed on its own ahead of the reply checks; if one of them throws, the stored
            // record is not rolled back.
            db::Transaction transacao(q.database());
            q.execSql();
            transacao.commit();
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Erro ao atualizar o TX2!\r") + QString::fromUtf8(e.what()));
        }
        // An exception reply is handled first because it has its own layout and message; reading
        // it as a normal reply would take its words for protocol and key.
        VerificarExcecaoRetorno(resposta, delimitador_);
        if (resposta.trimmed().isEmpty())
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        RespostaSAT envio;
        // Any status other than kEmitido stops here, before the coupon's state is consulted or
        // changed.
        if (lerRespostaEnvio(resposta, delimitador_, envio) != QLatin1String(kEmitido))
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + resposta.trimmed());
        ConsultarCFeSAT(retorno);
        // Printing comes last, after ConsultarCFeSAT has saved the state, and needs both an
        // authorised state and a key.
        if (retorno.situacao == u"A" && !retorno.chaveAcesso.isEmpty()) ImprimirCFE(retorno.chaveAcesso);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r\n") +
                        e.message());
    }
}

// Asks the manager for the coupon by its integration id and copies a final state to the database.
// An authorised or cancelled coupon is written; other statuses go back to the caller in retorno
// with the row unchanged.
void TSAT::ConsultarCFeSAT(TRetornoManager& retorno) {
    const QString resposta =
        http_.get(endereco_ + kRaiz + QStringLiteral("consultaoffline?consulta=sat&filtro=idintegracao=") +
                  QString::fromLatin1(net::percentEncode(idCupom_)))
            .text();
    // Set before the reply is read, so the caller can identify the coupon even when the status is
    // not final.
    retorno.id_documento = idCupom_.toDouble();
    if (!lerRespostaConsulta(resposta, delimitador_, retorno)) return;
    try {
        db::Query q(banco_);
        // The last condition makes repeated consultations harmless: a coupon already in the
        // reported state matches no row. An existing authorisation date is kept; otherwise the
        // SAT's date is used, or the database clock if there is none. A cancellation changes the
        // state but leaves that date alone.
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE_ACESSO,"
            " NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE_NFE = :SERIE_NFE,"
            " DATA_AUTORIZACAO = DECODE(:SITUACAO, 'A', NVL(DATA_AUTORIZACAO, NVL(:EMISSAO, SYSDATE)), DATA_AUTORIZACAO)"
            " WHERE ID_CUPOM = :ID_CUPOM AND NVL(SITUACAO, ' ') <> :SITUACAO"));
        q.paramByName(QStringLiteral("SITUACAO")).setValue(retorno.situacao);
        q.paramByName(QStringLiteral("CHAVE_ACESSO")).setValue(retorno.chaveAcesso);
        // An empty number is written as null, since converting it would store 0.
        q.paramByName(QStringLiteral("NUMERO_DOCUMENTO"))
            .setValue(retorno.numero_documento.isEmpty() ? QVariant() : QVariant(retorno.numero_documento.toDouble()));
        // The series is this PDV's SAT's; the emission the SAT's own date and time.
        q.paramByName(QStringLiteral("SERIE_NFE")).setValue(serie_.isEmpty() ? QVariant() : QVariant(serie_.left(3)));
        // The pattern must match the text lerRespostaConsulta builds. A date that came without its
        // time does not parse, so null is bound and the SQL falls back to SYSDATE.
        const QDateTime emissao =
            QDateTime::fromString(retorno.dataAutorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        q.paramByName(QStringLiteral("EMISSAO")).setValue(emissao.isValid() ? QVariant(emissao) : QVariant());
        q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom_.toDouble());
        db::Transaction transacao(q.database());
        q.execSql();
        transacao.commit();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Falha ao atualizar o cupom! ") + e.message());
    }
}

// Sends the key alone; the justification is not part of the request. The outcome is left in
// retorno and the coupon's row is not updated here.
void TSAT::CancelarCFESAT(const QString& chave, const QString& justificativa, TRetornoManager& retorno) {
    Q_UNUSED(justificativa);
    const QString resposta =
        http_.postForm(endereco_ + kRaiz + QStringLiteral("cancela"), {{QStringLiteral("chavenota"), chave}}).text();
    lerRespostaCancelamento(resposta, delimitador_, retorno);
}

namespace {

// Takes the reply's fields one at a time: each is the text before the next
// delimiter, taken away with its delimiter; what is left stays for the caller.
class CamposSAT {
public:
    // Splitting and joining again through camposResposta reduces the reply to its first line, with
    // the delimiters intact for the walk.
    CamposSAT(const QString& resposta, const QString& delimitador)
        : resto_(TSAT::camposResposta(resposta, delimitador).join(delimitador)), delimitador_(delimitador) {}
    // From "a|b|c" the first call returns "a" and leaves "b|c". The last field has no delimiter
    // after it and is returned whole; further calls give empty strings, so a short reply yields
    // empty fields instead of an error.
    QString proximo() {
        const qsizetype fim = resto_.indexOf(delimitador_);
        if (fim < 0) return std::exchange(resto_, QString());
        const QString campo = resto_.left(fim);
        resto_.remove(0, fim + delimitador_.size());
        return campo;
    }
    // The field before the next delimiter, the delimiter itself left in place.
    QString ate() {
        // On "b|c" this returns "b" and leaves "|c", so the remainder read through resto starts
        // with the delimiter.
        const qsizetype fim = resto_.indexOf(delimitador_);
        if (fim < 0) return std::exchange(resto_, QString());
        const QString campo = resto_.left(fim);
        resto_.remove(0, fim);
        return campo;
    }
    const QString& resto() const { return resto_; }

private:
    QString resto_;
    QString delimitador_;
};

} // namespace

// Expected order: protocol, key, status, description. From "P|K|S|text" the status is "S" and the
// description "|text", which includes any further delimiters.
QString TSAT::lerRespostaEnvio(const QString& resposta, const QString& delimitador, RespostaSAT& lida) {
    ExigeDelimitador(resposta, delimitador);
    CamposSAT campos(resposta, delimitador);
    lida.protocolo = campos.proximo().trimmed();
    lida.chave = campos.proximo().trimmed();
    lida.status = campos.ate().trimmed();
    lida.descricao = campos.resto();
    return lida.status;
}

// Returns true for the two final states, authorised and cancelled, and false for others, which
// tells ConsultarCFeSAT whether to write the coupon. The blank, not-found and exception replies
// are tested before the delimiter, because they may not contain it and would be reported as a
// wrong setting.
bool TSAT::lerRespostaConsulta(const QString& resposta, const QString& delimitador, TRetornoManager& retorno) {
    if (resposta.trimmed().isEmpty())
        throw Exception(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    // Has its own exception type so a caller can tell an unknown coupon from a failure.
    if (resposta.contains(QStringLiteral("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    VerificarExcecaoRetorno(resposta, delimitador);
    ExigeDelimitador(resposta, delimitador);
    CamposSAT campos(resposta, delimitador);
    // The fields are taken strictly by position: key, skipped, status, skipped, date, time,
    // number, two skipped, description. The bare proximo calls step over unused fields; removing
    // one would shift those that follow.
    retorno.chaveAcesso = campos.proximo().trimmed();
    campos.proximo();
    const QString status = campos.proximo().trimmed();
    campos.proximo();
    const QString data = campos.proximo().trimmed().remove(u'-');
    const QString hora = campos.proximo().trimmed();
    retorno.numero_documento = campos.proximo().trimmed();
    campos.proximo();
    campos.proximo();
    const QString descricao = campos.proximo().trimmed();
    // "yyyy-mm-dd" becomes "dd/mm/yyyy"; a date the SAT did not give stays empty.
    retorno.dataAutorizacao.clear();
    // With the dashes gone, the first four characters are the year, the next two the month and the
    // last two the day; fewer than eight cannot be cut this way. The time is appended only if
    // present.
    if (data.size() >= 8) {
        retorno.dataAutorizacao = data.mid(6, 2) + u'/' + data.mid(4, 2) + u'/' + data.left(4);
        if (!hora.isEmpty()) retorno.dataAutorizacao += u' ' + hora;
    }
    // The codes and texts set here are fixed by this method; the SAT's own description is used for
    // the other statuses alone.
    if (status == QLatin1String(kEmitido)) {
        retorno.situacao = QStringLiteral("A");
        retorno.codigoRetorno = QStringLiteral("100");
        retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
        return true;
    }
    if (status == QLatin1String(kCancelado)) {
        retorno.situacao = QStringLiteral("C");
        retorno.codigoRetorno = QStringLiteral("101");
        retorno.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
        return true;
    }
    // Clears a state left from an earlier use of the same retorno, so the caller cannot take it
    // for the present one.
    retorno.situacao.clear();
    retorno.codigoRetorno = status;
    retorno.descricaoRetorno = descricao;
    return false;
}

// Same layout idea as the send reply but without a key: protocol, status, description. A blank
// reply has no delimiter and therefore ends in the exception of ExigeDelimitador.
void TSAT::lerRespostaCancelamento(const QString& resposta, const QString& delimitador, TRetornoManager& retorno) {
    VerificarExcecaoRetorno(resposta, delimitador);
    ExigeDelimitador(resposta, delimitador);
    CamposSAT campos(resposta, delimitador);
    retorno.protocoloCancelamento = campos.proximo().trimmed();
    const QString status = campos.ate().trimmed();
    const QString descricao = campos.resto();
    // Only kCancelado marks the coupon as "C" in retorno. Other statuses do not throw: the state
    // is emptied and the description carries the status and the SAT's text, so the caller has to
    // look at situacao.
    if (status == QLatin1String(kCancelado)) {
        retorno.situacao = QStringLiteral("C");
        retorno.descricaoRetorno = descricao;
    } else {
        retorno.situacao.clear();
        retorno.descricaoRetorno = QStringLiteral("\r\n Problema ao Cancelar CFe pelo SAT. \r\n") + status +
            QStringLiteral(": ") + descricao;
    }
}

} // namespace zelta
