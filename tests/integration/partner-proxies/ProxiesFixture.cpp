/*
 * Compares what an endpoint's interface and type registry declare with lists transcribed in the
 * tests, then exercises the same descriptions on requests, replies and calls to a partner double.
 * The registry, reached through registro(endpoint), is the common source: interfaceDe picks the
 * interface out of it, and the codec is built from both. confereInterface ends by calling
 * tiposEmFalta, which walks on from the operations to the types nested below them. Mismatches are
 * mostly recorded without stopping, so one run reports many; an unknown interface, or an unknown
 * operation in pedidoEm, throws instead.
 */
#include "tests/integration/partner-proxies/ProxiesFixture.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/net/SoapCodec.h"
#include "platform/net/Xml.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "platform/net/NetError.h"
#include "tests/netdoubles/FakeMultiCTe.h"

#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zelta::multicte::teste {

using net::soap::FieldInfo;

namespace {

// Gives the text that CasoOperacao::parametros is compared with, so a change of format here breaks
// the transcribed lists. A nillable field "x" of built-in type "int" gives "x int?"; as a list it
// gives "x [", the short name of its item namespace, ":int]?".
QString descreve(const FieldInfo& f) {
    const auto tipo = [](const net::soap::TypeKey& t) {
        return t.isBuiltIn() ? t.name : apelido(t.ns) + u':' + t.name;
    };
    QString d = f.name + u' ';
    // A built-in type is written without a namespace when it stands alone, but as a list item it
    // takes the one in itemNamespace, so a list declared in the wrong namespace shows up in the
    // comparison.
    if (f.list)
        d += u'[' +
             (f.type.isBuiltIn() ? apelido(f.itemNamespace.value_or(QString())) + u':' + f.type.name : tipo(f.type)) +
             u']';
    else
        d += tipo(f.type);
    if (f.nillable) d += u'?';
    return d;
}

// Throws on a missing interface, so callers can use the reference without a null check.
const net::soap::InterfaceInfo& interfaceDe(Endpoint endpoint) {
    const auto* i = registro(endpoint).interface(QString::fromUtf8(endpointInfo(endpoint).interface));
    if (!i) throw std::runtime_error("interface não registrada");
    return *i;
}

} // namespace

// Walks the type graph with a list of pending keys instead of recursion. The result of each
// operation is dereferenced unchecked, so every operation must have one; confereInterface asserts
// that before it calls this.
QStringList tiposEmFalta(Endpoint endpoint) {
    const auto& reg = registro(endpoint);
    const auto& i = interfaceDe(endpoint);
    QStringList semTipo;
    // Every contract a parameter or envelope names, and every type their
    // fields and items name in turn.
    QList<net::soap::TypeKey> aVer;
    for (const auto& op : i.operations) {
        aVer << op.result->type;
        for (const auto& p : op.params)
            if (!p.type.isBuiltIn()) aVer << p.type;
    }
    QSet<QString> vistos;
    while (!aVer.isEmpty()) {
        const net::soap::TypeKey t = aVer.takeLast();
        const QString chave = t.ns + u'|' + t.name;
        // Types may refer to themselves or to each other; without this the walk would not end. It
        // also keeps a missing type from being listed twice.
        if (vistos.contains(chave)) continue;
        vistos.insert(chave);
        const auto* info = reg.type(t);
        if (!info) {
            semTipo << apelido(t.ns) + u':' + t.name;
            // An unregistered type has no description to follow, so the walk stops at it and goes
            // on with the other pending keys.
            continue;
        }
        for (const auto& f : reg.allFields(*info))
            if (!f.field.type.isBuiltIn()) aVer << f.field.type;
        // The item type of a list is held on the type itself and not among its fields, so it is
        // queued separately.
        if (info->kind == net::soap::TypeKind::List && !info->itemType.isBuiltIn()) aVer << info->itemType;
    }
    return semTipo;
}

void confereInterface(Endpoint endpoint, std::span<const Operacao> tabela, const QList<CasoOperacao>& casos) {
    const auto& reg = registro(endpoint);
    const auto& i = interfaceDe(endpoint);
    const QString nome = QString::fromUtf8(endpointInfo(endpoint).interface);
    // Both sizes are asserted before the loop because one index k reads the table, the interface
    // and the cases. A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(tabela.size(), size_t(casos.size()));
    ASSERT_EQ(i.operations.size(), casos.size());
    QStringList semTipo;
    for (qsizetype k = 0; k < casos.size(); ++k) {
        const CasoOperacao& c = casos[k];
        const auto& op = i.operations[k];
        const std::string rotulo = c.nome;
        EXPECT_EQ(op.name, QString::fromUtf8(c.nome)) << k + 1;
        // Positions count from 1: the case at index 0 must have posicao 1.
        EXPECT_EQ(tabela[size_t(k)].posicao, unsigned(k + 1)) << rotulo;
        EXPECT_EQ(i.soapActionFor(op), kServiceNs + nome + u'/' + op.name);
        // An ASSERT, because the next lines and tiposEmFalta dereference the result.
        ASSERT_TRUE(op.result) << rotulo;
        EXPECT_EQ(op.result->name, op.name + QStringLiteral("Result"));
        EXPECT_TRUE(op.result->optional && op.result->nillable) << rotulo;
        EXPECT_EQ(op.result->type, (net::soap::TypeKey{dataContract(ns::Sgt), QString::fromUtf8(c.envelope)}))
            << rotulo;
        if (!reg.type(op.result->type)) semTipo << op.name + QStringLiteral(" -> ") + op.result->type.name;
        QStringList params;
        for (const FieldInfo& p : op.params) {
            params << descreve(p);
            EXPECT_EQ(p.elementNamespace.value_or(QString()), kServiceNs) << rotulo << " " << p.name.toStdString();
            if (!p.type.isBuiltIn() && !reg.type(p.type))
                semTipo << op.name + u'.' + p.name + QStringLiteral(" -> ") + p.type.name;
        }
        // Compared as one string, so the order of the parameters counts as well as their names and
        // types.
        EXPECT_EQ(params.join(QStringLiteral("; ")), c.parametros) << rotulo;
    }
    EXPECT_EQ(i.serviceName, QString::fromUtf8(endpointInfo(endpoint).servico));
    EXPECT_EQ(i.portName, QStringLiteral("BasicHttpBinding_") + nome);
    semTipo << tiposEmFalta(endpoint);
    // Drops identical texts only: a missing parameter type can still appear both as
    // "operation.parameter -> Nome" and as "Ns:Nome".
    semTipo.removeDuplicates();
    EXPECT_TRUE(semTipo.isEmpty()) << semTipo.join(u'\n').toStdString();
}

void confereItens(Endpoint endpoint, std::span<const ItemDeLista> itens) {
    const auto& reg = registro(endpoint);
    for (const ItemDeLista& it : itens) {
        const std::string rotulo = std::string(it.classe) + "." + it.propriedade;
        const auto* t = reg.typeByName(QString::fromUtf8(it.classe));
        EXPECT_NE(t, nullptr) << rotulo;
        // Skips to the next item instead of asserting, so one unknown class does not hide the
        // checks after it.
        if (!t) continue;
        const auto campo = std::find_if(t->fields.begin(), t->fields.end(), [&](const FieldInfo& f) {
            return f.name == QString::fromUtf8(it.propriedade);
        });
        EXPECT_NE(campo, t->fields.end()) << rotulo;
        if (campo == t->fields.end()) continue;
        EXPECT_TRUE(campo->list) << rotulo;
        // A list without an item name of its own is checked by the name of its item type.
        const QString item = campo->itemName.isEmpty() ? campo->type.name : campo->itemName;
        EXPECT_EQ(item, QString::fromUtf8(it.item)) << rotulo;
    }
}

int confereTipos(Endpoint endpoint, std::span<const TiposDoNamespace> tipos) {
    const auto& reg = registro(endpoint);
    int registros = 0;
    for (const TiposDoNamespace& g : tipos) {
        // The null test must come first, since the second test reads the first character of g.ns.
        const QString uri = !g.ns ? kArraysNs : *g.ns ? dataContract(g.ns) : kStreamNs;
        for (const char* c : g.classes) {
            const QStringList partes = QString::fromUtf8(c).split(u':');
            // The XML name is the class name without its last character: "Carga1:Outra" gives
            // class "Carga1", XML name "Carga" and element class "Outra". Without the colon the
            // element class is "Carga" too.
            const QString classe = partes[0], xml = classe.chopped(1);
            const QString elemento = partes.size() > 1 ? partes[1] : xml;
            // Counted before the lookup, so the total follows the lists given and not what the
            // registry holds. One class, two lists and one enumeration make 2 + 2 + 1 = 5.
            registros += 2;
            const auto* t = reg.type({uri, xml});
            EXPECT_NE(t, nullptr) << c;
            if (!t) continue;
            EXPECT_EQ(t->kind, net::soap::TypeKind::Object) << c;
            EXPECT_TRUE(t->classNames.contains(classe)) << c << " " << t->classNames.join(u',').toStdString();
            if (elemento != u"-") {
                EXPECT_TRUE(t->classNames.contains(elemento)) << c << " " << t->classNames.join(u',').toStdString();
            }
            // Compares pointers: the lookup by class name must reach the very entry found by XML
            // name and namespace.
            EXPECT_EQ(reg.typeByName(classe), t) << c;
        }
        const auto confere = [&](const char* nome, net::soap::TypeKind tipo) {
            const QStringList partes = QString::fromUtf8(nome).split(u'=');
            const QString xml = partes.size() > 1 ? partes[1] : partes[0];
            // Counted ahead of the early return below, so stream entries still add to the total.
            ++registros;
            // The codec writes the stream body itself, as Base64 text of the
            // parameter; the message namespace holds no type of its own.
            if (uri == kStreamNs) return;
            const auto* t = reg.type({uri, xml});
            EXPECT_NE(t, nullptr) << nome << " @" << apelido(uri).toStdString();
            if (t) {
                EXPECT_EQ(t->kind, tipo) << nome;
            }
        };
        for (const char* l : g.listas) confere(l, net::soap::TypeKind::List);
        for (const char* e : g.enumeracoes) confere(e, net::soap::TypeKind::Enumeration);
    }
    return registros;
}

QByteArray pedidoEm(Endpoint endpoint, const char* operacao, const QList<net::soap::SoapValue>& args) {
    const auto& i = interfaceDe(endpoint);
    const net::soap::SoapCodec codec(i, registro(endpoint));
    const auto* op = i.operation(QString::fromUtf8(operacao));
    if (!op) throw std::runtime_error(std::string("operação desconhecida: ") + operacao);
    return codec.buildRequest(*op, args);
}

// Reads three replies through the same codec. The full one is the control: it shows that the two
// empty readings come from the absent or nil result and not from an operation that never yields an
// envelope.
void confereResultadoAusenteOuNil(Endpoint endpoint, const char* operacao) {
    const auto& reg = registro(endpoint);
    const auto& i = interfaceDe(endpoint);
    const net::soap::SoapCodec codec(i, reg);
    const auto* op = i.operation(QString::fromUtf8(operacao));
    ASSERT_NE(op, nullptr) << operacao;
    const QString nome = QString::fromUtf8(operacao);
    const QString ausente = QStringLiteral("<%1Response xmlns=\"http://tempuri.org/\"/>").arg(nome);
    const QString nil = QStringLiteral(
                            "<%1Response xmlns=\"http://tempuri.org/\"><%1Result "
                            "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"
                            "</%1Response>")
                            .arg(nome);
    EXPECT_FALSE(Retorno::de(codec.readResponse(*op, net::xml::parse(resposta(ausente))))) << operacao;
    EXPECT_FALSE(Retorno::de(codec.readResponse(*op, net::xml::parse(resposta(nil))))) << operacao;
    const auto cheio = Retorno::de(codec.readResponse(
        *op, net::xml::parse(respostaDe(
                 operacao, QStringLiteral("<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>18/12/2026 "
                                          "09:41:07</a:DataRetorno><a:Mensagem>Sucesso</a:Mensagem>"
                                          "<a:Objeto>true</a:Objeto><a:Status>true</a:Status>")))));
    // Must stop here on failure, as the lines below dereference the envelope.
    ASSERT_TRUE(cheio) << operacao;
    EXPECT_EQ(cheio->codigoMensagem(), 200);
    EXPECT_TRUE(cheio->objetoBooleano());
}

void confereFalhaETempo(netdoubles::FakeMultiCTe& servico, Endpoint endpoint, const ChamadaTeste& comFalha,
                        const ChamadaTeste& semResposta) {
    const QString arquivo = QString::fromUtf8(endpointInfo(endpoint).arquivo);
    const QString texto =
        QStringLiteral("Registro %1 não encontrado no Multi CTe.").arg(QString::fromUtf8(comFalha.operacao));
    // Set before the call, because the double answers from this entry. Nothing here clears it, so
    // later calls of the operation on the same double still find it.
    servico.caso(QString::fromUtf8(comFalha.operacao)).falha = texto;
    ClienteParceiro c(servico.token());
    // The proxy is given the address of the client's soap member, so the client is declared first
    // and outlives it.
    ProxyMultiCTe p = obtemProxy(endpoint, false, servico.baseUrl() + u'/' + arquivo, &c.soap);
    try {
        (void)p.chama(QString::fromUtf8(comFalha.operacao), comFalha.args);
        ADD_FAILURE() << "a falha SOAP passou como resposta: " << comFalha.operacao;
    } catch (const net::SoapFault& f) {
        // The whole text must match, accents included, which also checks that the fault's
        // characters survive the trip.
        EXPECT_EQ(f.text(), texto);
    }
    // A total of 400 ms keeps the wait on the route that never answers short.
    ClienteParceiro lento(servico.token(), 400);
    ProxyMultiCTe l = obtemProxy(endpoint, false, servico.baseUrl() + QStringLiteral("/Lento/") + arquivo, &lento.soap);
    try {
        (void)l.chama(QString::fromUtf8(semResposta.operacao), semResposta.args);
        ADD_FAILURE() << "a chamada não esgotou o tempo: " << semResposta.operacao;
    } catch (const net::NetError& e) {
        EXPECT_EQ(e.failure(), net::NetFailure::Timeout);
    }
}

ClienteParceiro::ClienteParceiro(const QString& token, int totalMs) {
    soap.addHeader(cabecalhoToken(token));
    // The first limit is fixed; callers choose only the total, which may be the smaller of the
    // two, as with 400 against 2000.
    soap.http().setTimeouts(2000, totalMs);
}

} // namespace zelta::multicte::teste
