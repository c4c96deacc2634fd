// Document control of the incoming side: the components' operations on
// received documents, their creators, and the readers of their replies.
#include "edoc/U_ControleTipoDocumento_Entrada.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Base64.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <zlib.h>

namespace zelta {

namespace {

// Qt leaves localName empty on elements built without namespace processing; the tag name stands in
// for it, so the comparisons below work either way.
QString nomeLocal(const QDomElement& e) {
    return e.localName().isEmpty() ? e.tagName() : e.localName();
}

// The installation's components: the callers' CNPJ and state go to the
// component before each operation, which then talks to the authority itself.
class ComponenteNFeInstalado : public IComponenteNFeEntrada {
public:
    // Takes ownership and reads through the pointer at once, so it must not be null. The public
    // CNPJ and UF start with whatever the configuration left in the component.
    explicit ComponenteNFeInstalado(std::unique_ptr<TspdNFe> spd) : spd_(std::move(spd)) {
        CNPJ = spd_->CNPJ;
        UF = spd_->UF;
    }
    QString ConsultarNF(const QString& chave) override { return componente().ConsultarNF(chave); }
    QString EnviarManifestacaoDestinatario(const QString& tipoEvento, const QString& chave, const QString& cnpj,
                                           const QString& justificativa, const QString& dataHoraEvento,
                                           int sequenciaEvento, const QString& fusoHorario,
                                           const QString& codigoOrgao) override {
        return componente().EnviarManifestacaoDestinatario(tipoEvento, chave, cnpj, justificativa, dataHoraEvento,
                                                           sequenciaEvento, fusoHorario, codigoOrgao);
    }
    QString ConsultarDistribuicaoDFeChave(const QString& codigoOrgao, const QString& cnpj,
                                          const QString& chave) override {
        return componente().ConsultarDistribuicaoDFeChave(codigoOrgao, cnpj, chave);
    }

private:
    // The operations above reach spd_ through here, so a CNPJ or UF the caller changed between two
    // calls takes effect at the next one. An operation that used spd_ directly would go out with
    // the previous values.
    TspdNFe& componente() {
        spd_->CNPJ = CNPJ;
        spd_->UF = UF;
        return *spd_;
    }
    std::unique_ptr<TspdNFe> spd_;
};

// Follows the same scheme as the NF-e wrapper: the public CNPJ and UF are the caller's copy,
// pushed into the owned component on each operation.
class ComponenteCTeInstalado : public IComponenteCTeEntrada {
public:
    explicit ComponenteCTeInstalado(std::unique_ptr<TspdCTe> spd) : spd_(std::move(spd)) {
        CNPJ = spd_->CNPJ;
        UF = spd_->UF;
    }
    QString ConsultarCT(const QString& chave) override { return componente().ConsultarCT(chave); }
    QString EnviarDesacordo(const QString& chave, const QString& dataHoraFuso, const QString& sequenciaEvento,
                            const QString& observacao) override {
        return componente().EnviarDesacordo(chave, dataHoraFuso, sequenciaEvento, observacao);
    }
    QString ConsultarDistribuicaoDFe(const QString& codigoOrgao, const QString& cnpj, TTipoNSU tipo,
                                     const QString& nsu) override {
        return componente().ConsultarDistribuicaoDFe(codigoOrgao, cnpj, tipo, nsu);
    }

private:
    TspdCTe& componente() {
        spd_->CNPJ = CNPJ;
        spd_->UF = UF;
        return *spd_;
    }
    std::unique_ptr<TspdCTe> spd_;
};

// One set of creators shared by the whole process. Being a local static, it is built on first use
// and does not depend on the initialisation order of other globals.
TCriadoresComponentesEntrada& criadores() {
    static TCriadoresComponentesEntrada c;
    return c;
}

} // namespace

// Both interfaces share one decoder as their default; the method is virtual, so an implementation
// may replace it.
QString IComponenteNFeEntrada::DescompactarXMLZip(const QString& docZip) { return DescompactarDocZip(docZip); }
QString IComponenteCTeEntrada::DescompactarXMLZip(const QString& docZip) { return DescompactarDocZip(docZip); }

// Replaces both creators together: a set with only nfe filled puts the CT-e side back on its
// default. Registering the returned set again restores the previous state.
TCriadoresComponentesEntrada RegistraComponentesEntrada(TCriadoresComponentesEntrada novos) {
    TCriadoresComponentesEntrada antigos = criadores();
    criadores() = std::move(novos);
    return antigos;
}

TCriadoresComponentesEntrada ComponentesEntradaInstalados(const QString& pastaConfiguracao) {
    // The folder is captured by value because the creators are kept and called long after this
    // function's argument is gone.
    return {[pastaConfiguracao](int empresa) -> std::unique_ptr<IComponenteNFeEntrada> {
                return std::make_unique<ComponenteNFeInstalado>(CriarComponenteNFe(empresa, pastaConfiguracao));
            },
            [pastaConfiguracao](int empresa) -> std::unique_ptr<IComponenteCTeEntrada> {
                return std::make_unique<ComponenteCTeInstalado>(CriarComponenteCTe(empresa, pastaConfiguracao));
            }};
}

std::unique_ptr<IComponenteNFeEntrada> CriarComponenteNFeEntrada(int empresa) {
    return CriarComponenteNFeEntrada(empresa, PastaProgramaHospedeiro());
}

std::unique_ptr<IComponenteNFeEntrada> CriarComponenteNFeEntrada(int empresa, const QString& pastaConfiguracao) {
    // A registered creator takes precedence and receives only the company; pastaConfiguracao
    // matters just for the default component below.
    if (criadores().nfe) return criadores().nfe(empresa);
    return std::make_unique<ComponenteNFeInstalado>(CriarComponenteNFe(empresa, pastaConfiguracao));
}

std::unique_ptr<IComponenteCTeEntrada> CriarComponenteCTeEntrada(int empresa) {
    return CriarComponenteCTeEntrada(empresa, PastaProgramaHospedeiro());
}

std::unique_ptr<IComponenteCTeEntrada> CriarComponenteCTeEntrada(int empresa, const QString& pastaConfiguracao) {
    if (criadores().cte) return criadores().cte(empresa);
    return std::make_unique<ComponenteCTeInstalado>(CriarComponenteCTe(empresa, pastaConfiguracao));
}

std::unique_ptr<TspdCTe> CriarComponenteCTe(int empresa) { return CriarComponenteCTe(empresa, PastaProgramaHospedeiro()); }

std::unique_ptr<TspdCTe> CriarComponenteCTe(int empresa, const QString& pastaConfiguracao) {
    auto componente = std::make_unique<TspdCTe>();
    // The password lives in the library's parameters only until the component has it.
    struct Limpa {
        // The destructor runs on the normal return and on an exception alike, and it is armed
        // before the parameters are loaded, so a failure halfway through loading also wipes the
        // password.
        ~Limpa() { ParametrosEdocEmpresa().SenhaCertificado.limpa(); }
    } limpa;
    CarregarParametrosEdocEmpresa(empresa);
    ConfigurarComponenteCTe(*componente, pastaConfiguracao);
    return componente;
}

QString RetornaFusoHorarioUF(const QString& uf) {
    return db::Query::scalar(QStringLiteral("select fuso_horario from zelta_mat.estado where uf = :pUF"),
                             {{QStringLiteral("pUF"), uf}}, QString())
        .toString();
}

QString ExtrairDocZipDistribuicao(const QString& xml) {
    const QDomDocument doc = net::xml::parse(xml, QStringLiteral("resposta da distribuição de DF-e"));
    // Must come before the reading: nomeLocal drops the prefix, so an element of a foreign
    // namespace with the same local name would otherwise be taken as the authority's.
    ConfereEspacosNomesSefaz(doc.documentElement(), QStringLiteral("A resposta da distribuição de DF-e"));
    QString docZip;
    for (QDomElement lote = doc.documentElement().firstChildElement(); !lote.isNull(); lote = lote.nextSiblingElement()) {
        if (nomeLocal(lote) != u"loteDistDFeInt") continue;
        // Only the first child element of a lot is looked at. Of three docZip in one lot the first
        // is returned; a lot that starts with something else leaves docZip as it was.
        const QDomElement primeiro = lote.firstChildElement();
        if (!primeiro.isNull() && nomeLocal(primeiro) == u"docZip") docZip = primeiro.text();
    }
    return docZip;
}

TRetornoManager LerRetornoSituacaoNFe(const QString& xml) {
    TRetornoManager r;
    const QDomDocument doc = net::xml::parse(xml, QStringLiteral("resposta da SEFAZ"));
    ConfereEspacosNomesSefaz(doc.documentElement(), QStringLiteral("A resposta da SEFAZ"));
    // Elements are taken in document order and later ones overwrite earlier ones. With a root
    // cStat of 101 followed by a protNFe whose cStat is 100, situacao ends as 100;
    // LerCodigoRetornoSituacao is the reader that keeps the 101.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString n = nomeLocal(e);
        if (n == u"cStat" || n == u"cSitNFe") {
            r.situacao = e.text();
        } else if (n == u"xMotivo") {
            r.descricaoSituacao = e.text();
        } else if (n == u"protNFe") {
            // Goes down two levels: the protocol's first child, then that element's children. An
            // empty protNFe yields a null element, so the loop does not run and the root's values
            // stay. A malformed dhRecbto raises and aborts the whole reading.
            for (QDomElement p = e.firstChildElement().firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
                const QString np = nomeLocal(p);
                if (np == u"cStat") r.situacao = p.text();
                else if (np == u"xMotivo") r.descricaoSituacao = p.text();
                else if (np == u"chNFe") r.chaveAcesso = p.text();
                else if (np == u"nProt") r.protocolo = p.text();
                else if (np == u"dhRecbto") r.dataAutorizacao = ConverterDataHoraSefaz(p.text());
            }
        }
    }
    // The CRLF pair comes first in the pattern so that it counts as one break; otherwise each CRLF
    // would add a blank line. A final break leaves one empty last item, removed below.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    r.XML = xml.split(quebra);
    if (!r.XML.isEmpty() && r.XML.last().isEmpty()) r.XML.removeLast();
    return r;
}

TRetornoManager LerCodigoRetornoSituacao(const QString& xml) {
    TRetornoManager r;
    const QDomDocument doc = net::xml::parse(xml, QStringLiteral("resposta da SEFAZ"));
    ConfereEspacosNomesSefaz(doc.documentElement(), QStringLiteral("A resposta da SEFAZ"));
    // Protocols are not entered here, and XML stays empty, unlike in LerRetornoSituacaoNFe.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString n = nomeLocal(e);
        if (n == u"cStat") r.codigoRetorno = e.text().trimmed();
        else if (n == u"xMotivo") r.descricaoRetorno = e.text().trimmed();
    }
    return r;
}

QString DescompactarDocZip(const QString& docZip) {
    const QByteArray dados = core::decodeBase64(QStringView(docZip), QStringLiteral("O documento compactado da SEFAZ"));
    // Empty input is refused here with its own message instead of being reported below as damaged.
    if (dados.isEmpty()) throw Exception(QStringLiteral("O documento compactado da SEFAZ veio vazio."));
    z_stream z{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw Exception(QStringLiteral("Falha ao descompactar o documento da SEFAZ."));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = uInt(dados.size());
    QByteArray saida;
    char bloco[16384];
    int r = Z_OK;
    // A docZip holds one fiscal document; anything beyond a few megabytes is not one.
    constexpr qsizetype kLimite = 64 * 1024 * 1024;
    // Each round fills the 16384-byte block again: 40000 bytes of text come out as 16384, 16384
    // and 7232. A full block with no input left still goes round again, since zlib may hold
    // pending output. The limit equals 4096 full blocks; a stream not finished by then leaves the
    // loop with Z_OK.
    do {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        // Leaves with r holding zlib's error, which the check after the loop turns into the
        // exception.
        if (r != Z_OK && r != Z_STREAM_END) break;
        saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    } while (r != Z_STREAM_END && saida.size() < kLimite && (z.avail_in > 0 || z.avail_out == 0));
    // Runs before the result is judged, so that the throw below does not leak zlib's state.
    inflateEnd(&z);
    // Only Z_STREAM_END means the gzip trailer was reached and checked. This one test therefore
    // rejects corrupt data, data cut short and data over the limit.
    if (r != Z_STREAM_END) throw Exception(QStringLiteral("Documento compactado da SEFAZ danificado."));
    return QString::fromUtf8(saida);
}

} // namespace zelta
