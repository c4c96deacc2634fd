// "Envia" / "Reenvia": each authorised invoice of the load goes to the partner
// as one order of one partner load; the partner's protocols are stored.
#include "integration/partner-tms/window/U_MultiCTe_p.h"

#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Exception.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Transaction.h"
#include "platform/net/NetError.h"
#include "platform/net/OwedCall.h"
#include "platform/ui/LogPane.h"

#include <QScopeGuard>

namespace zelta {

using namespace multicte_janela;
using multicte::dataContract;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapValue;
namespace ns = multicte::ns;

namespace {

// Every object sent to the partner is made here, which ties its name to the contract namespace it
// belongs to. The same name under another namespace is a different type to a SOAP service, so
// choose the constant with care.
SoapObject contrato(const char* clr, const char* nome) { return SoapObject(texto(nome), dataContract(clr)); }

QString campo(const db::DataSet& d, const char* nome) { return d.fieldByName(nome).asString(); }
// A decimal column as it stands; an empty one is 0.
SoapValue decimal(const db::DataSet& d, const char* nome) {
    // A null is replaced before the conversion, so the field goes out as a decimal 0 and is not
    // left without a value.
    const db::Field& f = d.fieldByName(nome);
    return SoapValue(QVariant::fromValue(f.isNull() ? core::Decimal(0) : f.asDecimal()));
}
// The column is read as a wide integer and narrowed, so its value must fit in an int.
SoapValue int32(const db::DataSet& d, const char* nome) { return SoapValue(int(d.fieldByName(nome).asInteger())); }

// Needs an open query that holds at most the row meant. An empty result starts a new record,
// otherwise the current one is edited; the caller still has to post or cancel.
void editaOuInclui(db::Query& q) {
    if (q.isEmpty())
        q.append();
    else
        q.edit();
}

// One address layout for recipient, sender and carrier. The city is not a plain text but a nested
// Localidade with its name and IBGE code, and the state registration travels inside the address as
// well as in the person's RGIE.
SoapObject endereco(const QString& bairro, const QString& cep, const QString& cidade, const SoapValue& ibge,
                    const QString& ie, const QString& logradouro, const QString& numero) {
    SoapObject localidade = contrato(ns::Raiz, "Localidade");
    localidade.set(QStringLiteral("Descricao"), cidade);
    localidade.set(QStringLiteral("IBGE"), ibge);
    SoapObject e = contrato(ns::EmbLocalidade, "Endereco");
    e.set(QStringLiteral("Bairro"), bairro);
    e.set(QStringLiteral("CEP"), cep);
    e.set(QStringLiteral("Cidade"), localidade);
    e.set(QStringLiteral("InscricaoEstadual"), ie);
    e.set(QStringLiteral("Logradouro"), logradouro);
    e.set(QStringLiteral("Numero"), numero);
    return e;
}

// Runs a builder, wrapping what it raises in the builder's own message.
template <typename Fn>
SoapObject gera(const char* prefixo, Fn&& fn) {
    // The prefix opens a parenthesis that is closed here, so a bad vehicle type reads as "Erro na
    // geração do Veiculo. (" followed by the cause and ")". Only Exception is reworded; other
    // exception types pass through unchanged.
    try {
        return fn();
    } catch (const Exception& e) {
        throw Exception(texto(prefixo) + kCrLf + e.message() + QStringLiteral(")"));
    }
}

SoapObject GerarDestinatario(const db::DataSet& n) {
    return gera("Erro na geração do Destinatário. (", [&] {
        SoapObject p = contrato(ns::EmbPessoas, "Pessoa");
        p.set(QStringLiteral("CPFCNPJ"), campo(n, "CNPJ_CPF_DEST"));
        p.set(QStringLiteral("CodigoAtividade"), int32(n, "CODIGO_ATIVIDADE_DEST"));
        p.set(QStringLiteral("Endereco"),
              endereco(campo(n, "BAIRRO_DEST"), campo(n, "CEP_DEST"), campo(n, "MUNICIPIO_DEST"),
                       int32(n, "CODIGO_MUNICIPIO_DEST"), campo(n, "INSCRICAO_ESTADUAL_DEST"),
                       campo(n, "LOGRADOURO_DEST"), campo(n, "NUMERO_DEST")));
        p.set(QStringLiteral("NumeroCartaoCIOT"), campo(n, "NUMERO_CARTAO_CIOT_DEST"));
        p.set(QStringLiteral("RGIE"), campo(n, "INSCRICAO_ESTADUAL_DEST"));
        p.set(QStringLiteral("RazaoSocial"), campo(n, "NOME_DEST"));
        // Only the first letter counts, in either case. "F" gives Fisica; everything else gives
        // Juridica. A letter that is neither "F" nor "J", or an empty column, also sets
        // ClienteExterior: "E" goes out as Juridica with ClienteExterior true.
        const QString tipo = campo(n, "TIPO_DEST").left(1).toUpper();
        p.set(QStringLiteral("TipoPessoa"),
              tipo == QLatin1String("F") ? QStringLiteral("Fisica") : QStringLiteral("Juridica"));
        p.set(QStringLiteral("ClienteExterior"), tipo != QLatin1String("F") && tipo != QLatin1String("J"));
        return p;
    });
}

SoapObject GerarRemetente(const db::DataSet& e) {
    return gera("Erro na geração do Remetente. (", [&] {
        SoapObject p = contrato(ns::EmbPessoas, "Pessoa");
        p.set(QStringLiteral("AtualizarEnderecoPessoa"), true);
        p.set(QStringLiteral("CPFCNPJ"), campo(e, "CNPJ_CPF"));
        p.set(QStringLiteral("CodigoAtividade"), int32(e, "CODIGO_ATIVIDADE"));
        p.set(QStringLiteral("Endereco"),
              endereco(campo(e, "BAIRRO"), campo(e, "CEP"), campo(e, "CIDADE"), int32(e, "CODIGO_MUNICIPIO_IBGE"),
                       campo(e, "INSCRICAO_ESTADUAL"), campo(e, "ENDERECO"), campo(e, "NUMERO")));
        p.set(QStringLiteral("NumeroCartaoCIOT"), campo(e, "NUMERO_CARTAO_CIOT"));
        p.set(QStringLiteral("RGIE"), campo(e, "INSCRICAO_ESTADUAL"));
        p.set(QStringLiteral("RazaoSocial"), campo(e, "RAZAO_SOCIAL"));
        p.set(QStringLiteral("NomeFantasia"), campo(e, "NOME_FANTASIA"));
        // Here only a capital "J" at the start gives Juridica, and anything else, an empty column
        // included, gives Fisica. The fallback is the reverse of the recipient's.
        p.set(QStringLiteral("TipoPessoa"), campo(e, "TIPO_PESSOA").startsWith(QLatin1Char('J'))
                                                ? QStringLiteral("Juridica")
                                                : QStringLiteral("Fisica"));
        return p;
    });
}

SoapObject GerarTransportadora(const db::DataSet& t) {
    return gera("Erro na geração do Transportadora. (", [&] {
        // The query is tested for being open before it is tested for rows. Raised inside the
        // builder, the message gets the carrier prefix, and the send stops before anything is
        // marked or called.
        if (!t.active() || t.isEmpty())
            throw Exception(QStringLiteral("Transportadora não informada ou não localizada."));
        SoapObject c = contrato(ns::EmbPessoas, "Empresa");
        c.set(QStringLiteral("CNPJ"), campo(t, "CNPJ_CPF"));
        c.set(QStringLiteral("Endereco"),
              endereco(campo(t, "BAIRRO"), campo(t, "CEP"), campo(t, "CIDADE"), int32(t, "CODIGO_MUNICIPIO_IBGE"),
                       campo(t, "INSCRICAO_ESTADUAL"), campo(t, "ENDERECO"), campo(t, "NUMERO")));
        c.set(QStringLiteral("LiberacaoParaPagamentoAutomatico"),
              t.fieldByName("LIBERACAO_PAGAMENTO").asInteger() == 1);
        c.set(QStringLiteral("NomeFantasia"), campo(t, "NOME_FANTASIA"));
        c.set(QStringLiteral("RNTRC"), campo(t, "RNTRC"));
        c.set(QStringLiteral("RazaoSocial"), campo(t, "RAZAO_SOCIAL"));
        return c;
    });
}

// In these tables the position is the stored number and the text is the partner's name for it. Add
// entries only at the end, since one put in the middle would shift every number after it.
constexpr const char* kTipoVeiculo[] = {"Tracao", "Reboque"};
constexpr const char* kTipoRodado[] = {"NaoAplicavel", "Truck",      "Toco",  "CavaloMecanico",
                                       "VAN",          "Utilitario", "Outros"};
// A nullptr holds the place of a number that has no name: 4 gives "PortaContainer", 5 is refused
// by valorEnum and 6 gives "Sider".
constexpr const char* kTipoCarroceria[] = {"NaoAplicavel",   "Aberta", "FechadaBau", "Graneleira",
                                           "PortaContainer", nullptr,  "Sider"};
constexpr const char* kTipoPropriedade[] = {"Proprio", "Terceiros"};
// Only 3 ("Reboque") and 4 ("Tracao") are accepted here; 0 to 2 are refused.
constexpr const char* kTipoModelo[] = {nullptr, nullptr, nullptr, "Reboque", "Tracao"};

// The table's length is deduced from the array, so the range check follows the table when it
// grows.
template <size_t N>
QString valorEnum(const char* const (&tabela)[N], qint64 ordinal, const char* nome) {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number. A
    // value with no name raises and is not replaced by a default, so no order leaves with a
    // made-up type.
    if (ordinal < 0 || size_t(ordinal) >= N || !tabela[ordinal])
        throw Exception(QStringLiteral("Valor %1 fora da enumeração %2.").arg(ordinal).arg(texto(nome)));
    return texto(tabela[ordinal]);
}

// Kept apart from GerarVeiculo because enviaNota also uses it alone, to put a trailer's model on
// the truck.
SoapObject modeloVeicular(const db::DataSet& v) {
    SoapObject m = contrato(ns::EmbCarga, "ModeloVeicular");
    m.set(QStringLiteral("CodigoIntegracao"), campo(v, "CODIGO_MODELO_VEICULAR"));
    m.set(QStringLiteral("Descricao"), campo(v, "DESCRICAO_MODELO_VEICULAR"));
    m.set(QStringLiteral("TipoModeloVeicular"),
          valorEnum(kTipoModelo, v.fieldByName("TIPO_MODELO_VEICULAR_CARGA").asInteger(), "TipoModeloVeicularCarga"));
    return m;
}

// Builds a truck or a trailer from the current row. The ownership is not in that row: it comes
// from the load's transport type, 0 for "Proprio" and 1 for "Terceiros", and so is the same for
// each vehicle of the load.
SoapObject GerarVeiculo(const db::DataSet& v, qint64 tipoTransporte) {
    return gera("Erro na geração do Veiculo. (", [&] {
        SoapObject c = contrato(ns::EmbFrota, "Veiculo");
        c.set(QStringLiteral("Ativo"), true);
        c.set(QStringLiteral("TipoVeiculo"),
              valorEnum(kTipoVeiculo, v.fieldByName("TIPO_VEICULO").asInteger(), "TipoVeiculo"));
        c.set(QStringLiteral("TipoRodado"),
              valorEnum(kTipoRodado, v.fieldByName("TIPO_RODADO").asInteger(), "TipoRodado"));
        c.set(QStringLiteral("TipoCarroceria"),
              valorEnum(kTipoCarroceria, v.fieldByName("TIPO_CARROCERIA").asInteger(), "TipoCarroceria"));
        c.set(QStringLiteral("TipoPropriedadeVeiculo"),
              valorEnum(kTipoPropriedade, tipoTransporte, "TipoPropriedadeVeiculo"));
        c.set(QStringLiteral("Placa"), campo(v, "PLACA_VEICULO"));
        c.set(QStringLiteral("Renavam"), campo(v, "RENAVAM"));
        c.set(QStringLiteral("RNTC"), campo(v, "RNTRC"));
        c.set(QStringLiteral("CapacidadeKG"), int32(v, "CAPACIDADE_CARGA"));
        c.set(QStringLiteral("UF"), campo(v, "UF_PLACA"));
        c.set(QStringLiteral("ModeloVeicular"), modeloVeicular(v));
        return c;
    });
}

} // namespace

namespace {

// The partner's answer that it took nothing, or no answer at all.
struct RecusaMultiCTe : Exception {
    using Exception::Exception;
};

} // namespace

// Positions Q_ItemMultiCTe on the item row of one order of this load, or leaves it empty when
// there is none. Closing first makes the query run again with the new parameters, which is why it
// is also called after an outcome, to read what is stored by then.
void TF_MultiCTe::abreItem(double sequencialPedido) {
    Q_ItemMultiCTe.close();
    Q_ItemMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio},
                         {QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}});
}

// Sends one invoice in two stages. The whole order is built first, so a builder that raises leaves
// the item row untouched. Then the steps in passos mark the row, call the partner and store its
// protocols, or take the mark back on a refusal. Any failure is raised to enviaCarga.
void TF_MultiCTe::enviaNota(const db::DataSet& n, bool reenvio, bool fechaCarga) {
    const QString documento = campo(n, "NUMERO_DOCUMENTO");
    const double pedido = n.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    abreItem(pedido);
    // A "P" still in the row means an earlier send was marked and its outcome never recorded. It
    // changes the log text here and the way the call is run at the end.
    const bool pendente = !Q_ItemMultiCTe.isEmpty() && campo(Q_ItemMultiCTe, "SITUACAO_ENVIO") == u"P";
    exibirLog(pendente ? QStringLiteral("Resolvendo com o Multi CTe o envio pendente da NFe: ") + documento
                       : QStringLiteral("Preparando o ") +
                             (reenvio ? QStringLiteral("reenvio") : QStringLiteral("envio")) +
                             QStringLiteral(" da NFe: ") + documento);

    SoapObject carga = contrato(ns::WsCarga, "CargaIntegracao");
    carga.set(QStringLiteral("Destinatario"), GerarDestinatario(n));
    SoapObject filial = contrato(ns::EmbFilial, "Filial");
    filial.set(QStringLiteral("CodigoIntegracao"), campo(Q_DadosAPI, "CODIGO_FILIAL_INTEG_MULTI_CTE"));
    carga.set(QStringLiteral("Filial"), filial);
    // An order without a driver's name goes out with no Motoristas element at all. The name only
    // decides this; what is sent is the CPF.
    if (!campo(n, "NOME_MOTORISTA").isEmpty()) {
        SoapObject motorista = contrato(ns::EmbCarga, "Motorista");
        motorista.set(QStringLiteral("CPF"), campo(n, "CPF_MOTORISTA"));
        carga.set(QStringLiteral("Motoristas"), SoapValue::list({motorista}));
    }
    carga.set(QStringLiteral("NumeroCarga"), campo(n, "SEQUENCIAL_ROMANEIO"));
    carga.set(QStringLiteral("NumeroPedidoEmbarcador"), campo(n, "SEQUENCIAL_PEDIDO"));
    carga.set(QStringLiteral("PesoBruto"), decimal(n, "PESO_BRUTO"));
    carga.set(QStringLiteral("PesoLiquido"), decimal(n, "PESO_LIQUIDO"));
    carga.set(QStringLiteral("TipoPagamento"), QStringLiteral("Pago"));
    carga.set(QStringLiteral("TipoTomador"), QStringLiteral("Remetente"));
    carga.set(QStringLiteral("Remetente"), GerarRemetente(Q_Remetente));
    carga.set(QStringLiteral("OrdemEntrega"), int32(n, "ORDEM_ENTREGA"));
    carga.set(QStringLiteral("Distancia"), decimal(n, "TOTAL_KM"));

    // The item query is reopened for each invoice, since it still holds the rows of the one sent
    // before.
    Q_ItensNotaFiscal.close();
    Q_ItensNotaFiscal.open({{QStringLiteral("ID_NOTA_FISCAL"), n.fieldByName("ID_NOTA_FISCAL").value()}});
    SoapList produtos;
    QString codigoTipoCarga, descricaoTipoCarga;
    for (Q_ItensNotaFiscal.first(); !Q_ItensNotaFiscal.eof(); Q_ItensNotaFiscal.next()) {
        const db::DataSet& i = Q_ItensNotaFiscal;
        SoapObject p = contrato(ns::EmbPedido, "Produto");
        p.set(QStringLiteral("CodigoProduto"), campo(i, "CODIGO_PRODUTO"));
        p.set(QStringLiteral("DescricaoProduto"), campo(i, "DESCRICAO"));
        p.set(QStringLiteral("CodigoGrupoProduto"), campo(i, "CODIGO_GRUPO"));
        p.set(QStringLiteral("DescricaoGrupoProduto"), campo(i, "DESCRICAO_GRUPO"));
        // These measures are sent as explicit zeros, not left out.
        for (const char* zero : {"Altura", "Largura", "MetroCubito"})
            p.set(texto(zero), SoapValue(QVariant::fromValue(core::Decimal(0))));
        p.set(QStringLiteral("PesoLiquidoUnitario"), decimal(i, "PESO_LIQUIDO"));
        p.set(QStringLiteral("PesoUnitario"), decimal(i, "PESO_BRUTO"));
        p.set(QStringLiteral("Quantidade"), decimal(i, "QUANTIDADE"));
        p.set(QStringLiteral("UnidadeMedida"), campo(i, "UNIDADE_MEDIDA"));
        p.set(QStringLiteral("ValorUnitario"), decimal(i, "VALOR_UNITARIO"));
        p.set(QStringLiteral("ProdutoLotes"), SoapValue(SoapList{}));
        produtos.push_back(std::move(p));
        // Overwritten on every pass, so the load type of the order is that of its last product. An
        // invoice with no items sends both texts empty.
        codigoTipoCarga = campo(i, "CODIGO_TIPO_CARGA");
        descricaoTipoCarga = campo(i, "DESCRICAO_TIPO_CARGA");
    }
    // The list is moved into the order, so produtos must not be used after this line.
    carga.set(QStringLiteral("Produtos"), SoapValue(std::move(produtos)));
    SoapObject operacao = contrato(ns::EmbCarga, "TipoOperacao");
    operacao.set(QStringLiteral("CodigoIntegracao"), campo(Q_Romaneio, "TIPO_OPERACAO"));
    operacao.set(QStringLiteral("Descricao"), campo(Q_Romaneio, "DESCRICAO_TIPO_OPERACAO"));
    carga.set(QStringLiteral("TipoOperacao"), operacao);
    SoapObject tipoCarga = contrato(ns::EmbCarga, "TipoCargaEmbarcador");
    tipoCarga.set(QStringLiteral("CodigoIntegracao"), codigoTipoCarga);
    tipoCarga.set(QStringLiteral("Descricao"), descricaoTipoCarga);
    carga.set(QStringLiteral("TipoCargaEmbarcador"), tipoCarga);
    carga.set(QStringLiteral("TransportadoraEmitente"), GerarTransportadora(Q_Transportadora));

    Q_Veiculo.close();
    Q_Veiculo.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
    const qint64 tipoTransporte = Q_Romaneio.fieldByName("TIPO_TRANSPORTE").asInteger();
    std::optional<SoapObject> caminhao;
    SoapList reboques;
    for (Q_Veiculo.first(); !Q_Veiculo.eof(); Q_Veiculo.next()) {
        SoapObject v = GerarVeiculo(Q_Veiculo, tipoTransporte);
        // The row with ORDEM 1 is the truck and all others are trailers. With models A, B and C in
        // ORDEM 1, 2 and 3, the truck ends with model C, while the trailers keep B and C. This
        // relies on the truck's row being read first: a trailer read before it is listed but does
        // not pass on its model.
        if (Q_Veiculo.fieldByName("ORDEM").asInteger() == 1) {
            caminhao = std::move(v);
        } else {
            // The truck carries the model of its last trailer.
            if (caminhao) caminhao->set(QStringLiteral("ModeloVeicular"), modeloVeicular(Q_Veiculo));
            reboques.push_back(std::move(v));
        }
    }
    // The trailers travel inside the truck, so they can be attached only after the loop has read
    // them all. Without a truck row the order carries neither Veiculo nor ModeloVeicular.
    if (caminhao) {
        caminhao->set(QStringLiteral("Reboques"), SoapValue(std::move(reboques)));
        // The order repeats the model outside the vehicle by its code alone. It is taken from the
        // truck after the loop, so it is the last trailer's model when there are trailers.
        SoapObject modelo = contrato(ns::EmbCarga, "ModeloVeicular");
        modelo.set(
            QStringLiteral("CodigoIntegracao"),
            caminhao->value(QStringLiteral("ModeloVeicular")).object().value(QStringLiteral("CodigoIntegracao")));
        carga.set(QStringLiteral("Veiculo"), *caminhao);
        carga.set(QStringLiteral("ModeloVeicular"), modelo);
    }
    carga.set(QStringLiteral("FecharCargaAutomaticamente"), fechaCarga);

    // What the partner will hold once it answers is owed from before the call:
    // the order's item row marked 'P', a new one when it has none. A mark that
    // stands from an earlier run is resolved by the same order sent again, which
    // the partner knows by its load and order numbers and answers with the
    // protocols it holds.
    const auto editaItem = [&] {
        // Writes the order number on both paths, as a row just appended does not have it yet. The
        // caller posts.
        editaOuInclui(Q_ItemMultiCTe);
        Q_ItemMultiCTe.fieldByName("SEQUENCIAL_PEDIDO").setAsFloat(pedido);
    };
    // The mark has a transaction of its own, committed before the partner is called. If the
    // program stops during the call, the "P" is already stored and the next run finds it.
    const auto marca = [&](const QVariant& situacao) {
        db::Transaction t(Q_ItemMultiCTe.database());
        editaItem();
        Q_ItemMultiCTe.fieldByName("SITUACAO_ENVIO").setValue(situacao);
        Q_ItemMultiCTe.post();
        t.commit();
    };
    // Taken before the mark changes the row. Afterwards the row exists in either case, and unmark
    // could no longer tell whether to delete it or to put the old value back.
    const bool novo = Q_ItemMultiCTe.isEmpty();
    const QVariant marcaAnterior = novo ? QVariant() : Q_ItemMultiCTe.fieldByName("SITUACAO_ENVIO").value();
    QVariant idItem;
    const QString operacaoNome = QStringLiteral("AdicionarCarga");
    const QString chave = campo(n, "ID_NOTA_FISCAL");
    const QString identificador =
        QStringLiteral("Adicionar Cargar: Romaneio(%1) Nota Fiscal (%2)").arg(NumeroCarga(), documento);
    // These two live outside the steps because the success log at the end needs the reply and the
    // protocol. The steps capture them and the other locals by reference, so passos must not
    // outlive this method.
    std::optional<multicte::Retorno> r;
    qint64 protocoloPedido = 0;

    net::OwedCall passos;
    passos.subject = QStringLiteral("O envio da NFe ") + documento + QStringLiteral(" ao Multi CTe");
    passos.databaseName = Q_ItemMultiCTe.databaseName();
    passos.repeats = true;
    passos.mark = [&] {
        try {
            marca(QStringLiteral("P"));
        } catch (...) {
            // Drops a half-made edit so that the query is not left in insert or edit state for its
            // next use.
            if (Q_ItemMultiCTe.state() != db::State::Browse) Q_ItemMultiCTe.cancel();
            throw;
        }
        // Read after the post, when the row exists. unmark needs this id to delete exactly the row
        // made here.
        idItem = Q_ItemMultiCTe.fieldByName("ID_ITEM_MULTICTE").value();
    };
    // An answer that takes nothing (a refusal, a fault, no call made) owes
    // nothing: the item is as before, the one the mark made gone.
    passos.unmark = [&] {
        // The delete below goes through a query of its own, so Q_ItemMultiCTe would still show the
        // removed row. Reopening it on every exit brings it back in line with the table.
        const auto reabre = qScopeGuard([&] { abreItem(pedido); });
        if (novo) {
            // The extra conditions make the delete harmless to a row that has moved on: once it
            // has a protocol, or its mark is no longer "P", it stays.
            db::Query apaga(Q_ItemMultiCTe.databaseName());
            apaga.sql().setText(QStringLiteral(
                "DELETE FROM ZELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = :ID_ITEM_MULTICTE "
                "   AND SITUACAO_ENVIO = 'P' AND PROTOCOLO_INTEGRACAO IS NULL"));
            apaga.paramByName(QStringLiteral("ID_ITEM_MULTICTE")).setValue(idItem);
            apaga.execSql();
            return;
        }
        // Reads the row again before restoring the former mark. If the row is gone there is
        // nothing to restore, and writing would append a new one.
        abreItem(pedido);
        try {
            if (!Q_ItemMultiCTe.isEmpty()) marca(marcaAnterior);
        } catch (...) {
            if (Q_ItemMultiCTe.state() != db::State::Browse) Q_ItemMultiCTe.cancel();
            throw;
        }
    };
    // A refusal is recognised by its type alone. Throw RecusaMultiCTe only where the partner is
    // known to have taken nothing, because it is what leads to the mark being undone; any other
    // error from the steps must keep its own type.
    passos.refused = [](const std::exception& e) { return dynamic_cast<const RecusaMultiCTe*>(&e) != nullptr; };
    passos.call = [&] {
        r = chamaOperacao(ServicoCargas, operacaoNome, {SoapValue(carga)});
        if (!r)
            throw RecusaMultiCTe(QStringLiteral("O serviço Multi CTe não devolveu retorno para a NFe: ") + documento +
                                 QStringLiteral("."));
        if (!multicte::codigoAceito(operacaoNome, r->codigoMensagem())) {
            // Logged here because the reply's code and message are still at hand; further up only
            // the exception's text is left.
            GravarLogIntegracao(operacaoNome, chave, identificador + QStringLiteral(" )"),
                                QStringLiteral("%1 - %2").arg(r->codigoMensagem()).arg(r->mensagem()), 1);
            throw RecusaMultiCTe(erroRetorno(*r));
        }
    };
    // The protocols and the cleared mark, with the load's record, in one
    // transaction; the success is told only once they are stored.
    passos.record = [&] {
        const SoapObject* protocolos = r->objetoContrato();
        // Without the protocols nothing can name the order later: it stays owed.
        if (!protocolos)
            throw Exception(QStringLiteral("O serviço Multi CTe aceitou a NFe: ") + documento +
                            QStringLiteral(" sem devolver os protocolos de integração."));
        const qint64 protocoloCarga = protocolos->value(QStringLiteral("protocoloIntegracaoCarga")).toInt();
        protocoloPedido = protocolos->value(QStringLiteral("protocoloIntegracaoPedido")).toInt();
        try {
            // Edits the row as it is stored now, mark included, instead of the copy read before
            // the call.
            abreItem(pedido);
            editaItem();
            Q_ItemMultiCTe.fieldByName("INTEGRADO").setAsInteger(0);
            // The order's protocol goes to the item row, where the CT-e fetch later looks for it.
            // The load's protocol is kept beside it.
            Q_ItemMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO").setAsInteger(protocoloPedido);
            Q_ItemMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO_CARGA").setAsInteger(protocoloCarga);
            Q_ItemMultiCTe.fieldByName("SITUACAO_ENVIO").clear();
            Q_ItemMultiCTe.post();
            // Only the order sent with the request to close the load writes the load's own record,
            // which the MDF-e fetch then updates by this protocol.
            if (fechaCarga) {
                editaOuInclui(Q_RomaneioMultiCTe);
                Q_RomaneioMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO").setAsInteger(protocoloCarga);
                Q_RomaneioMultiCTe.post();
            }
        } catch (const std::exception& e) {
            // Either query may have been left in the middle of an edit, so both are cancelled
            // before the error goes on. The message carries the protocol, because by then the
            // partner has accepted the order and the number would otherwise be lost to the user.
            for (db::Query* q : {&Q_ItemMultiCTe, &Q_RomaneioMultiCTe})
                if (q->active() && q->state() != db::State::Browse) q->cancel();
            throw Exception(QStringLiteral("O Multi CTe aceitou a NFe: ") + documento +
                            QStringLiteral(" (Protocolo Integracao %1), mas a gravação do envio falhou: ").arg(protocoloPedido) +
                            mensagemDe(e) + QStringLiteral("."));
        }
    };
    if (pendente) {
        // The repeat keeps the mark that stands; its outcome clears it.
        passos.owed = [] { return true; };
        // The copy is taken before resolve is set, so it does not contain itself. With owed and
        // mark removed it keeps the same call, record, unmark and refused steps, and it is
        // captured by value in the lambda.
        net::OwedCall repeticao = passos;
        repeticao.owed = nullptr;
        repeticao.mark = nullptr;
        passos.resolve = [repeticao] { net::callOwed(repeticao); };
    }
    try {
        net::callOwed(passos);
    } catch (...) {
        // The grid's item row as it now stands.
        abreItem(pedido);
        throw;
    }
    // Reached only when callOwed returned without raising; the green line and the log entry use
    // the reply in r and the protocol that record read from it.
    exibirLog(QStringLiteral("NFe: ") + documento + QStringLiteral(" adicionada a carga com sucesso!"), kVerde);
    exibirLog(QStringLiteral(" "));
    GravarLogIntegracao(
        operacaoNome, chave, identificador + QStringLiteral(" Protocolo Integracao (%1)").arg(protocoloPedido),
        QStringLiteral("%1 - %2")
            .arg(r->codigoMensagem())
            .arg(r->mensagem().isEmpty() ? QStringLiteral("Integração realizada com sucesso!") : r->mensagem()),
        0);
}

void TF_MultiCTe::btnEnviarNFeClick(QObject*) {
    executaAcao([this] { enviaCarga(); }, true);
}

// Runs the whole send for the current load: validates, sends the eligible invoices one after
// another, then refreshes the load's situation. The first invoice that fails ends the loop; the
// ones before it keep what was stored and the ones after it are not tried.
void TF_MultiCTe::enviaCarga() {
    RichProgresso->clear();
    // The button's caption decides the mode, so it is part of the logic: any text other than
    // exactly "Reenvia" makes this a first send.
    const bool reenvio = btnEnviarNFe->text() == QLatin1String("Reenvia");
    const QString modo = reenvio ? QStringLiteral("reenvio") : QStringLiteral("envio");
    try {
        // Both validations sit inside the try and ahead of the loop, so a bad configuration or
        // invoice state is shown in the log before any order leaves.
        ValidarConfiguracaoAPI();
        exibirLog(QStringLiteral("Iniciando o Envio da Carga."));
        ValidarSituacaoNotas();
        Q_NotasFiscais.first();
        qint64 restantes = Q_NotasFiscais.isEmpty() ? 0 : Q_NotasFiscais.fieldByName("TOTAL_NAO_INTEGRADO").asInteger();
        // Opened before the loop because enviaNota edits this query when it closes the load,
        // appending if it is empty.
        Q_RomaneioMultiCTe.close();
        Q_RomaneioMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
        // The run works on the invoices as they stand now, whatever the grid does meanwhile.
        db::ClientDataSet notas;
        notas.setData(db::copyRows(Q_NotasFiscais));
        for (notas.first(); !notas.eof(); notas.next()) {
            // Invoices in any situation other than "A" or "T" are passed over without a message.
            const QString s = campo(notas, "SITUACAO");
            if (s != QLatin1String("A") && s != QLatin1String("T")) continue;
            const db::Field& integrado = notas.fieldByName("INTEGRADO");
            // A resend takes every eligible invoice, while a first send skips those whose
            // INTEGRADO holds a value other than 0; a null counts as 0.
            if (reenvio || integrado.isNull() || integrado.asInteger() == 0) enviaNota(notas, reenvio, restantes == 1);
            --restantes;
        }
    } catch (const Exception& e) {
        exibirLog(QStringLiteral(" "));
        exibirLog(QStringLiteral("Erro no ") + modo + QStringLiteral(" da Carga. (") + kCrLf + e.message() +
                      QStringLiteral(")"),
                  kVermelho);
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral(" "));
        exibirLog(QStringLiteral("Erro no ") + modo + QStringLiteral(" da Carga. (") + kCrLf +
                      QString::fromUtf8(e.what()) + QStringLiteral(")"),
                  kVermelho);
    }
    // Outside the first try, so it also runs after a failed send, when some orders may already be
    // stored. The query is reopened to see them, and a load without a record passes 0 as its
    // protocol.
    try {
        Q_RomaneioMultiCTe.close();
        Q_RomaneioMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
        AtualizarSituacaoCarga(
            Q_RomaneioMultiCTe.isEmpty() ? 0 : Q_RomaneioMultiCTe.fieldByName("PROTOCOLO_INTEGRACAO").asInteger());
    } catch (const std::exception&) {
        // The refresh after a send is advisory; the reload below shows what is stored.
    }
}

} // namespace zelta
