// The recipient's side of the components: the NF-e recipient manifestation
// and the CT-e taker's disagreement (signed events), the CT-e situation
// query, and the national distribution of documents by key or NSU.
// Everything a clerk typed is checked before a message is built, so a bad
// key or text never leaves as a request the authority would reject unread.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_TX2.h"
#include "edoc/ComponentesFiscais_Xml.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>

namespace zelta {

namespace {

// Written as the default namespace of the NF-e requests and again on the procEventoNFe wrapper, so
// an event cut out of its batch keeps the namespace it was signed in.
const QString kNsNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kNsCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");
// Organ code secaoOrgao recognises before it tries the state codes; it leads to the section "AN"
// instead of a state's.
const QString kOrgaoNacional = QStringLiteral("91");

// One recipient event of the NF-e: the type the callers pass, its code and the published description.
struct TEventoDestinatario {
    // Short form of the type. A caller may pass this or the six-digit codigo; "2" and "210210"
    // select the same row.
    const char* tipo;
    const char* codigo;
    // Goes into descEvento exactly as written here, which is why it carries no accents while the
    // messages shown to the user do.
    const char* descricao;
    bool justifica; // only "operation not done" carries xJust
};
// The search takes the first row that matches either key, so tipo and codigo must stay unique
// across the table. A new event needs just a row here, unless its detEvento carries more than
// descEvento and xJust.
constexpr TEventoDestinatario kEventosDestinatario[] = {
    {"1", "210200", "Confirmacao da Operacao", false},
    {"2", "210210", "Ciencia da Operacao", false},
    {"3", "210220", "Desconhecimento da Operacao", false},
    {"4", "210240", "Operacao nao Realizada", true},
};

// Returns a reference into the constant table, so the result stays valid after the call. An
// unknown or empty type throws; there is no default event.
const TEventoDestinatario& eventoDestinatario(const QString& tipo) {
    const QString t = tipo.trimmed();
    for (const TEventoDestinatario& e : kEventosDestinatario)
        if (t == QLatin1String(e.tipo) || t == QLatin1String(e.codigo)) return e;
    throw Exception(
        QStringLiteral("Tipo de manifestação do destinatário desconhecido: %1 (use 1, 2, 3 ou 4).").arg(tipo));
}

// Drops whatever is not a digit, so punctuation needs no rule of its own: "12.345.678/0001-95"
// becomes "12345678000195". The callers judge the result by its length.
QString somenteDigitos(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit()) digitos += c;
    return digitos;
}

// Checks the form of the key and returns it trimmed. Callers should go on with the returned value:
// being digits alone, it can enter an Id attribute, an element or a file name without escaping.
QString chaveValida(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    const QString t = chave.trimmed();
    if (!chave44.match(t).hasMatch())
        throw Exception(QStringLiteral("Chave de acesso inválida: \"%1\" (a chave tem 44 dígitos).").arg(chave));
    return t;
}

// The party's element: CNPJ or CPF by the number of digits of the (formatted or bare) number.
QString elementoAutor(const QString& documento) {
    // The length alone picks the element: 14 digits give CNPJ, 11 give CPF, and any other count,
    // zero included, throws with the text as it was typed.
    const QString digitos = somenteDigitos(documento);
    if (digitos.size() == 14) return QStringLiteral("<CNPJ>%1</CNPJ>").arg(digitos);
    if (digitos.size() == 11) return QStringLiteral("<CPF>%1</CPF>").arg(digitos);
    throw Exception(QStringLiteral("CNPJ ou CPF do interessado inválido: \"%1\".").arg(documento));
}

// "yyyy-mm-ddThh:mm:ss" followed by the zone, as the events require.
QString dataHoraEvento(const QString& dataHora, const QString& fuso) {
    static const QRegularExpression semFuso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    static const QRegularExpression comFuso(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$"));
    QString texto = dataHora.trimmed();
    // The zone is appended only to a text that lacks one. If fuso is empty or malformed, the
    // result fails the comFuso test below, so a moment without a zone never gets through.
    if (semFuso.match(texto).hasMatch()) texto += fuso.trimmed();
    // The pattern proves the shape and QDateTime the calendar: "2024-02-30T10:00:00-03:00" has the
    // right shape but is no date. The first 19 characters are the moment without its zone, the
    // part the format string describes.
    if (!comFuso.match(texto).hasMatch() ||
        !QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss")).isValid())
        throw Exception(
            QStringLiteral("Data e hora do evento inválida: \"%1\" (aaaa-mm-ddThh:mm:ss seguida do fuso, como -03:00; "
                           "confira o fuso horário do estado).")
                .arg(dataHora.trimmed() + fuso.trimmed()));
    return texto;
}

// Returns the number it checked, so it can be used inside an expression. The upper bound of 20
// also keeps the padded forms in the event Ids, two or three digits, at a fixed width.
int sequenciaValida(int sequencia) {
    if (sequencia < 1 || sequencia > 20)
        throw Exception(QStringLiteral("Sequência do evento inválida: %1 (de 1 a 20).").arg(sequencia));
    return sequencia;
}

// A free text the layouts bound to 15..255 characters.
QString textoLivre(const QString& texto, const QString& oQue) {
    const QString t = texto.simplified();
    if (t.size() < 15 || t.size() > 255)
        throw Exception(QStringLiteral("%1 deve ter de 15 a 255 caracteres (tem %2).").arg(oQue).arg(t.size()));
    return t.toHtmlEscaped();
}

// The server-list section of an organ: the national environment or a state.
QString secaoOrgao(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c == kOrgaoNacional) return QStringLiteral("AN");
    const QString uf = ufCodigoIBGE(c);
    if (uf.isEmpty()) throw Exception(QStringLiteral("Código do órgão da SEFAZ desconhecido: \"%1\".").arg(codigo));
    return uf;
}

// The state code the distribution asks for (cUFAutor).
QString codigoUFAutor(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (ufCodigoIBGE(c).isEmpty())
        throw Exception(QStringLiteral("Código da UF do interessado inválido: \"%1\".").arg(codigo));
    return QString::number(c.toInt());
}

// Fifteen digits of an NSU.
QString nsuValido(const QString& nsu, bool obrigatorio) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,15}$"));
    const QString t = nsu.trimmed();
    if (t.isEmpty() && !obrigatorio) return QString(15, u'0');
    if (!digitos.match(t).hasMatch())
        throw Exception(QStringLiteral("NSU inválido: \"%1\" (até 15 dígitos).").arg(nsu));
    return t.rightJustified(15, u'0');
}

// The services of the recipient's operations, but for the address and the request.
TChamadaSefaz chamada(const QString& servico, const QString& pedido) {
    const QString nfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
    const QString cte = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/");
    // Built once, on the first call, and shared afterwards. The last value of a row names the
    // element of the reply that is handed back, so changing it changes what the callers can
    // search.
    static const QList<TChamadaSefaz> servicos = {
        // The callers read the event's status inside the batch reply, so the whole result goes back.
        {QStringLiteral("NFeRecepcaoEvento"), {}, nfe + QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("nfeRecepcaoEvento"),
         QStringLiteral("nfeDadosMsg"), false, {}, QStringLiteral("nfeResultMsg")},
        {QStringLiteral("NFeDistribuicaoDFe"), {}, nfe + QStringLiteral("NFeDistribuicaoDFe"), QStringLiteral("nfeDistDFeInteresse"),
         QStringLiteral("nfeDadosMsg"), true, {}, QStringLiteral("retDistDFeInt")},
        {QStringLiteral("CTeConsultaProtocolo"), {}, cte + QStringLiteral("CTeConsultaV4"), QStringLiteral("cteConsultaCT"),
         QStringLiteral("cteDadosMsg"), false, {}, QStringLiteral("retConsSitCTe")},
        {QStringLiteral("CTeRecepcaoEvento"), {}, cte + QStringLiteral("CTeRecepcaoEventoV4"), QStringLiteral("cteRecepcaoEvento"),
         QStringLiteral("cteDadosMsg"), false, {}, QStringLiteral("retEventoCTe")},
        {QStringLiteral("CTeDistribuicaoDFe"), {}, cte + QStringLiteral("CTeDistribuicaoDFe"), QStringLiteral("cteDistDFeInteresse"),
         QStringLiteral("cteDadosMsg"), true, {}, QStringLiteral("retDistDFeInt")},
    };
    for (const TChamadaSefaz& s : servicos) {
        if (s.servico != servico) continue;
        // Works on a copy, so the request of one call does not stay in the shared table for the
        // next.
        TChamadaSefaz c = s;
        c.pedido = pedido;
        return c;
    }
    throw Exception(QStringLiteral("Serviço da SEFAZ desconhecido: %1").arg(servico));
}

// A batch number for one event: the moment to the millisecond, 15 digits.
QString numeroLote() { return QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmsszzz")); }

} // namespace

// --- NF-e ----------------------------------------------------------------------------------------

QString TspdNFe::EnviarManifestacaoDestinatario(const QString& tipoEvento, const QString& chave, const QString& cnpj,
                                                const QString& justificativa, const QString& dataHora,
                                                int sequenciaEvento, const QString& fusoHorario,
                                                const QString& codigoOrgao) {
    // The event type, key, author, moment, sequence, organ and justification are settled before
    // the XML is put together, so bad input throws before anything is signed or sent. The reply
    // goes back without its status being examined and no file is kept.
    const TEventoDestinatario& evento = eventoDestinatario(tipoEvento);
    const QString ch = chaveValida(chave);
    const QString autor = elementoAutor(cnpj);
    const QString quando = dataHoraEvento(dataHora, fusoHorario);
    const int sequencia = sequenciaValida(sequenciaEvento);
    const QString secao = secaoOrgao(codigoOrgao);
    // The justification is checked only for the event that carries it. For the other three the
    // argument is ignored, so an empty or short text there is no error.
    const QString just =
        evento.justifica
            ? QStringLiteral("<xJust>%1</xJust>").arg(textoLivre(justificativa, QStringLiteral("A justificativa")))
            : QString();
    const QString codigo = QString::fromLatin1(evento.codigo);
    // The Id is "ID" plus the six-digit type, the 44-digit key and the sequence in two digits,
    // while nSeqEvento takes the plain number: sequence 1 ends the Id in "01" and is sent as 1.
    // These repeated values must agree, so both places use the same placeholders. The
    // justification goes in with the last arg call, because a later one would take a "%1" typed in
    // it for a placeholder.
    const QString pedido =
        QStringLiteral(
            "<envEvento versao=\"1.00\" xmlns=\"%1\"><idLote>%2</idLote><evento versao=\"1.00\">"
            "<infEvento Id=\"ID%3%4%5\"><cOrgao>%6</cOrgao><tpAmb>%7</tpAmb>%8<chNFe>%4</chNFe>"
            "<dhEvento>%9</dhEvento><tpEvento>%3</tpEvento><nSeqEvento>%10</nSeqEvento><verEvento>1.00</verEvento>"
            "<detEvento versao=\"1.00\"><descEvento>%11</descEvento>%12</detEvento></infEvento></evento></envEvento>")
            .arg(kNsNFe, numeroLote(), codigo, ch, QStringLiteral("%1").arg(sequencia, 2, 10, QChar(u'0')),
                 codigoOrgao.trimmed(), QString::number(Ambiente), autor, quando)
            .arg(sequencia)
            .arg(QString::fromLatin1(evento.descricao), just);
    // Signing is the last change made to the message; altering the signed element after this would
    // invalidate the signature.
    TChamadaSefaz c = chamada(QStringLiteral("NFeRecepcaoEvento"), assinaElementos(pedido, "infEvento", QStringLiteral("do evento")));
    // The address follows the organ the caller named, not the state in the key, so it agrees with
    // the cOrgao inside the message.
    c.endereco = EnderecoServicoNaSecao(secao, c.servico);
    return chamaSefaz(c);
}

namespace {

// The whole first element of that local name in `xml` (with its attributes), or empty.
QString elementoInteiro(const QString& xml, const QString& nome) {
    // The blank or ">" after the name prevents a prefix match: asking for "evento" does not stop
    // at "eventoCTe". The dot has to match line breaks too, since a reply may be spread over
    // several lines.
    const QRegularExpression re(QStringLiteral("<%1[\\s>].*?</%1>").arg(nome),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(0) : QString();
}

// True when the authority's answer (retEvento...) is for the event sent: its
// key, and its type and sequence where the answer carries them. An answer
// for another event is no proof of this one and is never kept with it.
bool retornoDoEvento(const QString& retorno, const QString& evento, const QString& chaveTag) {
    if (retorno.isEmpty() || evento.isEmpty()) return false;
    QDomDocument r, e;
    try {
        r = componentes::leXml(retorno, QStringLiteral("Retorno do evento"));
        e = componentes::leXml(evento, QStringLiteral("Evento"));
    } catch (const Exception&) {
        // Unreadable XML counts as "not this event". Letting the exception out would cost the
        // caller the reply of a request the authority has already answered.
        return false;
    }
    const auto campo = [](const QDomDocument& d, const QString& nome) {
        return componentes::primeiro(d.documentElement(), nome).text().trimmed();
    };
    if (campo(r, chaveTag).isEmpty() || campo(r, chaveTag) != campo(e, chaveTag)) return false;
    if (!campo(r, QStringLiteral("tpEvento")).isEmpty() &&
        campo(r, QStringLiteral("tpEvento")) != campo(e, QStringLiteral("tpEvento")))
        return false;
    // Compared as numbers, so "01" in the answer equals "1" in the event.
    return campo(r, QStringLiteral("nSeqEvento")).isEmpty() ||
           campo(r, QStringLiteral("nSeqEvento")).toInt() == campo(e, QStringLiteral("nSeqEvento")).toInt();
}

// Unlike an NSU, a protocol is not padded: fewer than 15 digits means a typing mistake, and it
// throws.
QString protocoloValido(const QString& protocolo) {
    static const QRegularExpression quinze(QStringLiteral("^[0-9]{15}$"));
    const QString t = protocolo.trimmed();
    if (!quinze.match(t).hasMatch())
        throw Exception(
            QStringLiteral("Protocolo de autorização inválido: \"%1\" (o protocolo tem 15 dígitos).").arg(protocolo));
    return t;
}

} // namespace

// The key is joined straight to the directory text, with no separator added here. There is one
// path per key, so a cancellation written again for the same note goes to the same file.
QString TspdNFe::ArquivoXmlCancelamento(const QString& chave) const {
    return DiretorioXmlDestinatario + chave + QStringLiteral("-caneve.xml");
}

// Builds and signs the cancellation batch without sending it or writing a file; CancelarNFeEvento
// does both with the result. The batch number comes from the caller here, unlike the
// manifestation, which makes its own.
QString TspdNFe::AssinarCancelamentoNFe(const QString& chave, const QString& protocolo, const QString& justificativa,
                                        const QString& dataHora, int sequenciaEvento, const QString& fusoHorario,
                                        const QString& idLote) {
    const QString ch = chaveValida(chave);
    const QString prot = protocoloValido(protocolo);
    const QString just = textoLivre(justificativa, QStringLiteral("A justificativa do cancelamento"));
    const QString quando = dataHoraEvento(dataHora, fusoHorario);
    const int sequencia = sequenciaValida(sequenciaEvento);
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,15}$"));
    const QString lote = idLote.trimmed();
    if (!digitos.match(lote).hasMatch())
        throw Exception(QStringLiteral("Número do lote do evento inválido: \"%1\" (até 15 dígitos).").arg(idLote));
    // The issuer cancels at its own state's authority: the organ is the key's state.
    const QString orgao = ch.left(2);
    // The author is the component's own CNPJ, so that property has to be set before the call or
    // elementoAutor throws. The justification is in the last arg call, where a "%" typed in it can
    // no longer be read as a placeholder.
    const QString pedido =
        QStringLiteral(
            "<envEvento versao=\"1.00\" xmlns=\"%1\"><idLote>%2</idLote><evento versao=\"1.00\">"
            "<infEvento Id=\"ID110111%3%4\"><cOrgao>%5</cOrgao><tpAmb>%6</tpAmb>%7<chNFe>%3</chNFe>"
            "<dhEvento>%8</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>%9</nSeqEvento><verEvento>1.00</verEvento>"
            "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>%10</nProt><xJust>%11</xJust>"
            "</detEvento></infEvento></evento></envEvento>")
            .arg(kNsNFe, lote, ch, QStringLiteral("%1").arg(sequencia, 2, 10, QChar(u'0')), orgao,
                 QString::number(Ambiente), elementoAutor(CNPJ), quando)
            .arg(sequencia)
            .arg(prot, just);
    return assinaElementos(pedido, "infEvento", QStringLiteral("do evento"));
}

// Signs, sends, and then keeps the event together with its answer when the authority registered
// it. The reply is returned in either case, so a caller must read its status and not take a normal
// return for a cancellation.
QString TspdNFe::CancelarNFeEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                                   const QString& dataHora, int sequenciaEvento, const QString& fusoHorario,
                                   const QString& idLote) {
    const QString assinado =
        AssinarCancelamentoNFe(chave, protocolo, justificativa, dataHora, sequenciaEvento, fusoHorario, idLote);
    // Trimming is enough here: AssinarCancelamentoNFe has already thrown for anything other than
    // 44 digits.
    const QString ch = chave.trimmed();
    TChamadaSefaz c = chamada(QStringLiteral("NFeRecepcaoEvento"), assinado);
    // EPEC registers notes, it cancels none: the state's own service answers then.
    const TModoOperacao modo = ModoOperacao == TModoOperacao::moEPEC ? TModoOperacao::moNormal : ModoOperacao;
    // The address comes from the component's state and mode, while the cOrgao of the message comes
    // from the key.
    c.endereco = EnderecoServicoNaSecao(secaoServidores(modo, UF), c.servico);
    const QString resposta = chamaSefaz(c);

    // The registered event is the recipient's proof of the cancellation: kept beside the note's XML.
    const QString retEvento = elementoInteiro(resposta, QStringLiteral("retEvento"));
    // Allows attributes on the tag and blanks around the number. The closing tag right after it
    // makes the whole value count, so "1355" does not pass for 135.
    static const QRegularExpression registrado(QStringLiteral("<cStat(?:\\s[^>]*)?>\\s*(135|155)\\s*</cStat>"));
    const QString evento = elementoInteiro(assinado, QStringLiteral("evento"));
    // With no directory configured, a refused event or an answer for another event, nothing is
    // written and the reply is still returned.
    if (!retEvento.isEmpty() && registrado.match(retEvento).hasMatch() && !DiretorioXmlDestinatario.isEmpty() &&
        retornoDoEvento(retEvento, evento, QStringLiteral("chNFe"))) {
        // procEventoNFe declares the namespace both elements were written in.
        QDir().mkpath(DiretorioXmlDestinatario);
        // Both elements go in through one arg call, which does not search the inserted text again;
        // with two calls, a "%2" inside the event would be replaced by the answer.
        const QString proc = QStringLiteral(
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                                 "xmlns=\"%1\">%2%3</procEventoNFe>")
                                 .arg(kNsNFe, evento, retEvento);
        core::writeFileWhole(ArquivoXmlCancelamento(ch), proc.toUtf8());
    }
    return resposta;
}

namespace {

// The fixed conditions of use every correction letter carries, as published.
const char* const kCondicaoUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja "
    "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

// The correction as the letter's layout takes it: 15 to 1000 characters of
// Latin-1, starting and ending with a visible one.
QString correcaoValida(const QString& texto) {
    // Only the ends are trimmed. Blanks inside the text stay as typed, unlike textoLivre, and a
    // line break or tab inside it is refused by the loop below instead of being turned into a
    // space. The length is counted before the escaping.
    const QString t = texto.trimmed();
    if (t.size() < 15 || t.size() > 1000)
        throw Exception(QStringLiteral("A correção deve ter de 15 a 1000 caracteres (tem %1).").arg(t.size()));
    // Stops at the first character outside the range and names it, so the user can find it: an
    // accented "ç" (0xE7) passes, while a typographic dash (0x2014) is refused.
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0xFF)
            throw Exception(QStringLiteral("A correção tem um caractere que a SEFAZ não aceita: \"%1\".").arg(c));
    return t.toHtmlEscaped();
}

} // namespace

// The sequence is not part of the name, so the letters of one note share a single path.
QString TspdNFe::ArquivoXmlCCe(const QString& chave) const {
    return DiretorioXmlDestinatario + chave + QStringLiteral("-cce.xml");
}

// Follows the same path as the cancellation, from checks and signing to sending and keeping the
// registered event, with two differences: the organ is given by the caller instead of being read
// from the key, and a single status counts as registered.
QString TspdNFe::EnviarCCe(const QString& chave, const QString& textoCorrecao, const QString& dataHora,
                           const QString& orgao, const QString& idLote, int sequenciaEvento,
                           const QString& fusoHorario) {
    const QString ch = chaveValida(chave);
    const QString correcao = correcaoValida(textoCorrecao);
    const QString quando = dataHoraEvento(dataHora, fusoHorario);
    const int sequencia = sequenciaValida(sequenciaEvento);
    const QString codigoOrgao = orgao.trimmed();
    if (ufCodigoIBGE(codigoOrgao).isEmpty())
        throw Exception(QStringLiteral("Código do órgão da SEFAZ desconhecido: \"%1\".").arg(orgao));
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,15}$"));
    const QString lote = idLote.trimmed();
    if (!digitos.match(lote).hasMatch())
        throw Exception(QStringLiteral("Número do lote do evento inválido: \"%1\" (até 15 dígitos).").arg(idLote));
    // The correction and the conditions of use go in together in the last arg call, so a "%" typed
    // in the correction stays as it is. The correction arrives already escaped from
    // correcaoValida.
    const QString pedido =
        QStringLiteral(
            "<envEvento versao=\"1.00\" xmlns=\"%1\"><idLote>%2</idLote><evento versao=\"1.00\">"
            "<infEvento Id=\"ID110110%3%4\"><cOrgao>%5</cOrgao><tpAmb>%6</tpAmb>%7<chNFe>%3</chNFe>"
            "<dhEvento>%8</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>%9</nSeqEvento><verEvento>1.00</verEvento>"
            "<detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento><xCorrecao>%10</xCorrecao>"
            "<xCondUso>%11</xCondUso></detEvento></infEvento></evento></envEvento>")
            .arg(kNsNFe, lote, ch, QStringLiteral("%1").arg(sequencia, 2, 10, QChar(u'0')), codigoOrgao,
                 QString::number(Ambiente), elementoAutor(CNPJ), quando)
            .arg(sequencia)
            .arg(correcao, QString::fromLatin1(kCondicaoUsoCCe));
    const QString assinado = assinaElementos(pedido, "infEvento", QStringLiteral("do evento"));
    TChamadaSefaz c = chamada(QStringLiteral("NFeRecepcaoEvento"), assinado);
    // EPEC registers notes only: the state's own service takes the letter then.
    const TModoOperacao modo = ModoOperacao == TModoOperacao::moEPEC ? TModoOperacao::moNormal : ModoOperacao;
    c.endereco = EnderecoServicoNaSecao(secaoServidores(modo, UF), c.servico);
    const QString resposta = chamaSefaz(c);

    // The registered letter goes beside the note's XML, for the recipient and the print.
    const QString retEvento = elementoInteiro(resposta, QStringLiteral("retEvento"));
    static const QRegularExpression registrado(QStringLiteral("<cStat(?:\\s[^>]*)?>\\s*135\\s*</cStat>"));
    const QString evento = elementoInteiro(assinado, QStringLiteral("evento"));
    if (!retEvento.isEmpty() && registrado.match(retEvento).hasMatch() && !DiretorioXmlDestinatario.isEmpty() &&
        retornoDoEvento(retEvento, evento, QStringLiteral("chNFe"))) {
        QDir().mkpath(DiretorioXmlDestinatario);
        const QString proc = QStringLiteral(
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                                 "xmlns=\"%1\">%2%3</procEventoNFe>")
                                 .arg(kNsNFe, evento, retEvento);
        core::writeFileWhole(ArquivoXmlCCe(ch), proc.toUtf8());
    }
    return resposta;
}

// Asks for one document by its key. The organ code only fills cUFAutor; the address is the
// national section whatever the state. The request is not signed, and the checks run while its
// values are gathered, so a bad key or number throws before the call.
QString TspdNFe::ConsultarDistribuicaoDFeChave(const QString& codigoOrgao, const QString& cnpj, const QString& chave) {
    const QString pedido = QStringLiteral(
                               "<distDFeInt versao=\"1.01\" xmlns=\"%1\"><tpAmb>%2</tpAmb><cUFAutor>%3</cUFAutor>%4"
                               "<consChNFe><chNFe>%5</chNFe></consChNFe></distDFeInt>")
                               .arg(kNsNFe, QString::number(Ambiente), codigoUFAutor(codigoOrgao), elementoAutor(cnpj),
                                    chaveValida(chave));
    TChamadaSefaz c = chamada(QStringLiteral("NFeDistribuicaoDFe"), pedido);
    c.endereco = EnderecoServicoNaSecao(QStringLiteral("AN"), c.servico);
    return chamaSefaz(c);
}

// --- CT-e ----------------------------------------------------------------------------------------

QString TspdCTe::ConsultarCT(const QString& chave) {
    TChamadaSefaz c = chamada(QStringLiteral("CTeConsultaProtocolo"), QStringLiteral(
                   "<consSitCTe versao=\"4.00\" xmlns=\"%1\"><tpAmb>%2</tpAmb><xServ>CONSULTAR</xServ>"
                   "<chCTe>%3</chCTe></consSitCTe>")
                   .arg(kNsCTe, QString::number(Ambiente), chaveValida(chave)));
    c.endereco = EnderecoServico(c.servico);
    const QString resposta = chamaSefaz(c);
    // A bill sent from here whose reply was lost: only the copy whose digest the protocol names is joined to it.
    const QString ch = chave.trimmed();
    const QString guardada = componentes::copiaAssinada(ArquivoXmlDestinatario(ch), QStringLiteral("CTe"));
    if (!guardada.isEmpty()) guardaCTeProcessado(guardada, ch, resposta, false);
    return resposta;
}

// The moment must bring its own zone: dataHoraEvento gets an empty fuso, so "2024-05-10T08:30:00"
// throws and "2024-05-10T08:30:00-03:00" passes. The reply is returned without its status being
// read, and nothing is kept on disk.
QString TspdCTe::EnviarDesacordo(const QString& chave, const QString& dataHoraFuso, const QString& sequenciaEvento,
                                 const QString& observacao) {
    const QString ch = chaveValida(chave);
    bool ok = false;
    const int sequencia = sequenciaValida(sequenciaEvento.trimmed().toInt(&ok));
    if (!ok) throw Exception(QStringLiteral("Sequência do evento inválida: \"%1\".").arg(sequenciaEvento));
    // The 4.00 event closes its Id with the sequence in three digits (ID + 53 digits).
    // The taker tells the CT-e's own authority: the state of the key.
    const QString orgao = ch.left(2);
    // Resolved before the message is built, so a key whose first two digits are no known state
    // throws before signing. The cOrgao and the address then both come from the key.
    const QString secao = secaoOrgao(orgao);
    // Nine values fit one arg call, so the observation can sit beside the others: text inserted by
    // a call is not searched again by that same call.
    const QString pedido =
        QStringLiteral(
            "<eventoCTe versao=\"4.00\" xmlns=\"%1\"><infEvento Id=\"ID610110%2%3\"><cOrgao>%4</cOrgao>"
            "<tpAmb>%5</tpAmb>%6<chCTe>%2</chCTe><dhEvento>%7</dhEvento><tpEvento>610110</tpEvento>"
            "<nSeqEvento>%8</nSeqEvento><detEvento versaoEvento=\"4.00\"><evPrestDesacordo>"
            "<descEvento>Prestacao do Servico em Desacordo</descEvento><indDesacordoOper>1</indDesacordoOper>"
            "<xObs>%9</xObs></evPrestDesacordo></detEvento></infEvento></eventoCTe>")
            .arg(kNsCTe, ch, QStringLiteral("%1").arg(sequencia, 3, 10, QChar(u'0')), orgao, QString::number(Ambiente),
                 elementoAutor(CNPJ), dataHoraEvento(dataHoraFuso, QString()), QString::number(sequencia),
                 textoLivre(observacao, QStringLiteral("A observação do desacordo")));
    TChamadaSefaz c = chamada(QStringLiteral("CTeRecepcaoEvento"), assinaElementos(pedido, "infEvento", QStringLiteral("do evento")));
    c.endereco = EnderecoServicoNaSecao(secao, c.servico);
    return chamaSefaz(c);
}

QString TspdCTe::ArquivoXmlCancelamento(const QString& chave) const {
    return DiretorioXmlDestinatario + chave + QStringLiteral("-caneve.xml");
}

// The CT-e event goes without the batch envelope of the NF-e, hence no idLote, and the element cut
// out for the proof is eventoCTe, the root itself. A normal return does not mean the bill was
// cancelled; the status in the reply tells that.
QString TspdCTe::CancelarCTEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                                  const QString& dataHora, int sequenciaEvento, const QString& fusoHorario) {
    const QString ch = chaveValida(chave);
    const QString prot = protocoloValido(protocolo);
    const QString just = textoLivre(justificativa, QStringLiteral("A justificativa do cancelamento"));
    const QString quando = dataHoraEvento(dataHora, fusoHorario);
    const int sequencia = sequenciaValida(sequenciaEvento);
    // The issuer cancels at the authority of its own state: the organ is the key's state.
    const QString orgao = ch.left(2);
    // With sequence 1 the Id ends in "001" while nSeqEvento is 1. The justification has an arg
    // call of its own, the last one, so a "%" typed in it is not taken for a placeholder.
    const QString pedido =
        QStringLiteral(
            "<eventoCTe versao=\"4.00\" xmlns=\"%1\"><infEvento Id=\"ID110111%2%3\"><cOrgao>%4</cOrgao>"
            "<tpAmb>%5</tpAmb>%6<chCTe>%2</chCTe><dhEvento>%7</dhEvento><tpEvento>110111</tpEvento>"
            "<nSeqEvento>%8</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCancCTe>"
            "<descEvento>Cancelamento</descEvento><nProt>%9</nProt><xJust>%10</xJust></evCancCTe></detEvento>"
            "</infEvento></eventoCTe>")
            .arg(kNsCTe, ch, QStringLiteral("%1").arg(sequencia, 3, 10, QChar(u'0')), orgao, QString::number(Ambiente),
                 elementoAutor(CNPJ), quando, QString::number(sequencia), prot)
            .arg(just);
    const QString assinado = assinaElementos(pedido, "infEvento", QStringLiteral("do evento"));
    TChamadaSefaz c = chamada(QStringLiteral("CTeRecepcaoEvento"), assinado);
    // EPEC registers bills, it cancels none: the state's own service answers then.
    const TModoOperacao modo = ModoOperacao == TModoOperacao::moEPEC || ModoOperacao == TModoOperacao::moFSDA
                                   ? TModoOperacao::moNormal
                                   : ModoOperacao;
    c.endereco = EnderecoServicoNaSecao(secaoServidores(modo, UF), c.servico);
    const QString resposta = chamaSefaz(c);

    // A registered cancellation (135, or 134/136 registered without its link) is the
    // issuer's proof: kept with the answer beside the bill's XML.
    static const QRegularExpression registrado(QStringLiteral("<cStat(?:\\s[^>]*)?>\\s*(134|135|136)\\s*</cStat>"));
    const QString evento = elementoInteiro(assinado, QStringLiteral("eventoCTe"));
    const QString retEvento = elementoInteiro(resposta, QStringLiteral("retEventoCTe"));
    // An empty retEvento needs no test of its own: the pattern cannot match an empty text, so a
    // reply without the element writes nothing.
    if (registrado.match(retEvento).hasMatch() && !DiretorioXmlDestinatario.isEmpty() &&
        retornoDoEvento(retEvento, evento, QStringLiteral("chCTe"))) {
        QDir().mkpath(DiretorioXmlDestinatario);
        const QString proc = QStringLiteral(
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoCTe versao=\"4.00\" "
                                 "xmlns=\"%1\">%2%3</procEventoCTe>")
                                 .arg(kNsCTe, evento, retEvento);
        core::writeFileWhole(ArquivoXmlCancelamento(ch), proc.toUtf8());
    }
    return resposta;
}

// Chooses between two questions: one given NSU, which must be filled in, or the documents after
// the last NSU received, where an empty text stands for the beginning. Any tipo other than
// nsuEspecifico takes the second form. As with the NF-e query, the codigoOrgao fills cUFAutor and
// the address is the national one.
QString TspdCTe::ConsultarDistribuicaoDFe(const QString& codigoOrgao, const QString& cnpj, TTipoNSU tipo,
                                          const QString& nsu) {
    const QString consulta = tipo == TTipoNSU::nsuEspecifico
                                 ? QStringLiteral("<consNSU><NSU>%1</NSU></consNSU>").arg(nsuValido(nsu, true))
                                 : QStringLiteral("<distNSU><ultNSU>%1</ultNSU></distNSU>").arg(nsuValido(nsu, false));
    TChamadaSefaz c = chamada(QStringLiteral("CTeDistribuicaoDFe"), QStringLiteral(
                   "<distDFeInt versao=\"1.00\" xmlns=\"%1\"><tpAmb>%2</tpAmb><cUFAutor>%3</cUFAutor>%4%5</distDFeInt>")
                   .arg(kNsCTe, QString::number(Ambiente), codigoUFAutor(codigoOrgao), elementoAutor(cnpj), consulta));
    c.endereco = EnderecoServicoNaSecao(QStringLiteral("AN"), c.servico);
    return chamaSefaz(c);
}

// --- MDF-e events -------------------------------------------------------------------------------

namespace {

// Shared by the request and the procEventoMDFe wrapper, which must declare the same namespace for
// the event to keep its meaning once inside it.
const QString kNsMDFeEvento = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

} // namespace

// Common path of the three manifest events; they supply the type and the body of detEvento. The
// detalhe goes in as raw XML, so the caller must have checked and escaped its texts. The key,
// moment and sequence are checked here, which is why the callers pass them on untouched.
QString TspdMDFe::enviaEventoMDFe(const QString& chave, const QString& tpEvento, const QString& detalhe,
                                  const QString& dataHora, int sequenciaEvento, const QString& fusoHorario) {
    const QString ch = chaveValida(chave);
    const QString quando = dataHoraEvento(dataHora, fusoHorario);
    const int sequencia = sequenciaValida(sequenciaEvento);
    // The issuer's events go to the authority of its own state: the organ is the key's state.
    const QString pedido =
        QStringLiteral(
            "<eventoMDFe versao=\"3.00\" xmlns=\"%1\"><infEvento Id=\"ID%2%3%4\"><cOrgao>%5</cOrgao>"
            "<tpAmb>%6</tpAmb>%7<chMDFe>%3</chMDFe><dhEvento>%8</dhEvento><tpEvento>%2</tpEvento>"
            "<nSeqEvento>%9</nSeqEvento><detEvento versaoEvento=\"3.00\">%10</detEvento></infEvento></eventoMDFe>")
            .arg(kNsMDFeEvento, tpEvento, ch, QStringLiteral("%1").arg(sequencia, 3, 10, QChar(u'0')), ch.left(2),
                 QString::number(Ambiente), elementoAutor(CNPJ), quando, QString::number(sequencia))
            .arg(detalhe);
    // Cleared before the call, so if sending fails or the event is refused, the proof of an
    // earlier event is not left to be taken for this one's.
    procUltimoEvento_.clear();
    // Filled in field by field because the table in chamada lists just NF-e and CT-e services. The
    // pedido must be the signed text, since the event for the proof is cut from it further down.
    TChamadaSefaz c;
    c.servico = QStringLiteral("MDFeRecepcaoEvento");
    c.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento");
    c.operacao = QStringLiteral("mdfeRecepcaoEvento");
    c.elementoDados = QStringLiteral("mdfeDadosMsg");
    c.pedido = assinaElementos(pedido, "infEvento", QStringLiteral("do evento"));
    c.retorno = QStringLiteral("retEventoMDFe");
    c.endereco = EnderecoServico(c.servico);
    const QString resposta = chamaSefaz(c);
    static const QRegularExpression registrado(QStringLiteral("<cStat(?:\\s[^>]*)?>\\s*(135|136)\\s*</cStat>"));
    const QString evento = elementoInteiro(c.pedido, QStringLiteral("eventoMDFe"));
    const QString retEvento = elementoInteiro(resposta, QStringLiteral("retEventoMDFe"));
    // The proof is held in procUltimoEvento_ and not written to disk here. It stays empty when the
    // status is neither of the two accepted or the answer belongs to another event.
    if (registrado.match(retEvento).hasMatch() && retornoDoEvento(retEvento, evento, QStringLiteral("chMDFe")))
        procUltimoEvento_ = QStringLiteral(
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoMDFe versao=\"3.00\" "
                                "xmlns=\"%1\">%2%3</procEventoMDFe>")
                                .arg(kNsMDFeEvento, evento, retEvento);
    return resposta;
}

// The parameter dataHoraEvento hides the checking function of the same name inside this method;
// the text is checked later, in enviaEventoMDFe. The sequence is fixed at 1, so the event's Id
// always ends in "001".
QString TspdMDFe::CancelarMDFe(const QString& chave, const QString& protocolo, const QString& justificativa,
                               const QString& dataHoraEvento, const QString& fusoHorario) {
    const QString detalhe = QStringLiteral("<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>%1</nProt>"
                                           "<xJust>%2</xJust></evCancMDFe>")
                                .arg(protocoloValido(protocolo),
                                     textoLivre(justificativa, QStringLiteral("A justificativa do cancelamento")));
    return enviaEventoMDFe(chave, QStringLiteral("110111"), detalhe, dataHoraEvento, 1, fusoHorario);
}

QString TspdMDFe::EncerrarMDFe(const QString& chave, const QString& protocolo, const QDate& dataEncerramento,
                               int codigoUF, int codigoMunicipio, const QString& dataHoraEvento,
                               const QString& fusoHorario) {
    if (!dataEncerramento.isValid())
        throw Exception(QStringLiteral("Data de encerramento do MDF-e inválida."));
    // The municipality code starts with its state's two digits: 3550308 / 100000 is 35, so it
    // passes with state 35 and is refused with 33. As the quotient must be a number from 11 to 53,
    // the test also demands exactly seven digits.
    if (codigoUF < 11 || codigoUF > 53 || codigoMunicipio / 100000 != codigoUF)
        throw Exception(QStringLiteral("Município de encerramento do MDF-e inválido: %1 (UF %2).")
                            .arg(codigoMunicipio)
                            .arg(codigoUF));
    // Only checked or numeric values enter this body, so nothing here needs escaping. The date is
    // the day of closing, separate from the moment of the event that goes into dhEvento.
    const QString detalhe = QStringLiteral("<evEncMDFe><descEvento>Encerramento</descEvento><nProt>%1</nProt>"
                                           "<dtEnc>%2</dtEnc><cUF>%3</cUF><cMun>%4</cMun></evEncMDFe>")
                                .arg(protocoloValido(protocolo), dataEncerramento.toString(QStringLiteral("yyyy-MM-dd")))
                                .arg(codigoUF)
                                .arg(codigoMunicipio);
    return enviaEventoMDFe(chave, QStringLiteral("110112"), detalhe, dataHoraEvento, 1, fusoHorario);
}

// Takes the sequence from the caller, unlike cancelling and closing. The Id is made of type, key
// and sequence, so a second driver for the same manifest needs another number to get an Id of its
// own.
QString TspdMDFe::IncluirCondutorMDFe(const QString& chave, const QString& nome, const QString& cpf,
                                      const QString& dataHoraEvento, int sequenciaEvento, const QString& fusoHorario) {
    // The length is measured on the name with its blanks collapsed and before escaping, so an "&"
    // counts as one character. The escaping happens when the body is built.
    const QString n = nome.simplified();
    if (n.size() < 2 || n.size() > 60)
        throw Exception(QStringLiteral("O nome do condutor deve ter de 2 a 60 caracteres: \"%1\".").arg(nome));
    static const QRegularExpression cpf11(QStringLiteral("^[0-9]{11}$"));
    // Removes just the usual separators: "111.222.333-44" becomes "11122233344". Any other
    // character stays and fails the pattern, where somenteDigitos would drop it silently and might
    // accept a mistyped number.
    const QString digitos = QString(cpf).remove(QRegularExpression(QStringLiteral("[.\\-/ ]")));
    if (!cpf11.match(digitos).hasMatch())
        throw Exception(QStringLiteral("CPF do condutor inválido: \"%1\" (o CPF tem 11 dígitos).").arg(cpf));
    const QString detalhe = QStringLiteral("<evIncCondutorMDFe><descEvento>Inclusao Condutor</descEvento><condutor>"
                                           "<xNome>%1</xNome><CPF>%2</CPF></condutor></evIncCondutorMDFe>")
                                .arg(n.toHtmlEscaped(), digitos);
    return enviaEventoMDFe(chave, QStringLiteral("110114"), detalhe, dataHoraEvento, sequenciaEvento, fusoHorario);
}

} // namespace zelta
