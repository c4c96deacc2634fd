// The Breltons service-invoice form: header, service rows in pieces of 84
// characters, the body note and the ISS totals, and the issued mark written
// once the job reaches the printer.
#include "layouts/outgoing/U_ImpressaoNotaSaidaAvulsaServicoBreltons.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <functional>
#include <memory>
#include <vector>

namespace zelta::layouts {

namespace {

using print::comp17;
using print::normal;

inline QString S(const char* t) { return QString::fromLatin1(t); }
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Quantidade = mascara("00#.###");

// Every page's header; the items start on the line after 21.
const Posicao kCabecalho[] = {
    {13, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {alinhaEsquerda(30)}, normal},
    {13, 42, S("CODIGO_NATUREZA_OPERACAO"), {}, normal},
    {13, 60, S("EMISSAO"), {}, normal},
    {13, 140, S("NOTA_SAIDA"), {}, comp17},
    {16, 13, S("NOME_CLIENTE"), {}, normal},
    {17, 13, S("ENDERECO_CLIENTE"), {}, normal},
    {17, 100, S("CIDADE_CLIENTE"), {}, normal},
    {17, 150, S("UF_CLIENTE"), {}, normal},
    {18, 13, S("DOCUMENTO"), {}, normal},
    {18, 75, S("INSCRICAO_ESTADUAL_CLIENTE"), {}, normal},
};
constexpr int kLinhaInicial = 21;
// A line that reaches this one goes to the next page, under the header again.
constexpr int kLinhaQuebra = 46;

// A service row: its code, quantity and first piece of the description on
// its line, each further piece on a line of its own, the values on the last.
const Posicao kItem[] = {
    {0, 1, S("CODIGO_PRODUTO"), {alinhaDireita(7)}, normal, {}, true},
    {0, 20, S("QUANTIDADE"), {Quantidade, alinhaDireita(7)}, normal, S("quantidade"), true},
    {0, 31, S("PEDACO"), {alinhaEsquerda(84)}, normal, {}, true},
};
const Posicao kPedaco[] = {
    {0, 31, S("PEDACO"), {}, normal, {}, true},
};
const Posicao kValores[] = {
    {0, 124, S("VALOR_UNITARIO"), {Dinheiro, alinhaDireita(10)}, normal, {}, true},
    {0, 150, S("VALOR_TOTAL"), {Dinheiro, alinhaDireita(10)}, normal, {}, true},
};
constexpr int kPedacoDescricao = 84;
constexpr int kPedacosDescricao = 4;

// The body note: up to three pieces of 140, each one line below where the
// piece before ended (a carriage return within a piece moves the line).
constexpr int kPedacoObservacao = 140;
constexpr int kPedacosObservacao = 3;
constexpr int kColunaObservacao = 2;

// The ISS totals from line 54 at the earliest.
const Posicao kTotais[] = {
    {0, 30, S("BASE_CALCULO"), {Dinheiro, alinhaDireita(7)}, normal, {}, true},
    {0, 48, S("ALIQUOTA"), {Quantidade, alinhaDireita(7)}, normal, {}, true},
    {0, 79, S("IMPOSTO_DEBITADO"), {Dinheiro, alinhaDireita(10)}, normal, {}, true},
    {0, 150, S("VALOR_TOTAL"), {Dinheiro, alinhaDireita(10)}, normal, {}, true},
};

DescricaoLayout descricao() {
    using B = BlocoLayout;
    DescricaoLayout d;
    d.pagina = PaginaLayout{64, 165, print::Oito, print::S20cpp, true};
    d.cabecalho = {{S("nota"), kCabecalho}};
    B itens{B::Gancho};
    itens.gancho = S("itens");
    B linhaObservacao{B::Linha};
    linhaObservacao.linhaMinima = 47;
    B observacao{B::Gancho};
    observacao.gancho = S("observacao");
    B tributacao{B::Gancho};
    tributacao.gancho = S("tributacao");
    B totais{B::Mapa};
    totais.fonte = S("totais");
    totais.mapa = kTotais;
    totais.linhaMinima = 54;
    d.blocos = {itens, linhaObservacao, observacao, tributacao, totais};
    return d;
}

const DescricaoLayout& formulario() {
    static const DescricaoLayout d =
        Verificada(QStringLiteral("U_ImpressaoNotaSaidaAvulsaServicoBreltons"), descricao());
    return d;
}

QVariant decimal(const db::Field& f) { return QVariant::fromValue(f.asDecimal()); }
// Item values are currency: four places before they are formatted.
QVariant moeda(const db::Field& f) { return QVariant::fromValue(core::Decimal(f.asDecimal().toMoney())); }

class Execucao {
public:
    Execucao(const ConsultasNotaServico& c, print::RDprint& p) : c_(c), p_(p) {}

    void imprime();

public:
    std::vector<QVariant> compostas;

private:
    void imprimeNota(const DescricaoLayout& d);
    QVariant campoNota(const QString& coluna) const;
    void itens(CorridaLayout& c);
    void observacao(CorridaLayout& c) const;
    // The next line of the items; one that reaches the page's foot starts a
    // new page under the header.
    void avanca(CorridaLayout& c) const;

    const ConsultasNotaServico& c_;
    print::RDprint& p_;
    FonteDados nota_;
};

QVariant Execucao::campoNota(const QString& coluna) const {
    const db::Query& n = c_.Q_NotaSaida;
    if (coluna == QLatin1String("DOCUMENTO")) {
        const QString cnpj = n.fieldByName("CNPJ_CLIENTE").asString();
        return n.fieldByName("TIPO_PESSOA").asString() == u"J" ? PictureCnpj(cnpj) : PictureCpf(cnpj);
    }
    if (coluna == QLatin1String("EMISSAO"))
        return n.fieldByName("DATA_EMISSAO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return n.fieldByName(coluna).asString();
}

void Execucao::avanca(CorridaLayout& c) const {
    ++c.L;
    if (c.L < kLinhaQuebra) return;
    p_.Novapagina();
    ImprimeMapa(p_, kCabecalho, nota_);
    c.L = kLinhaInicial + 1;
}

void Execucao::itens(CorridaLayout& c) {
    db::Query& i = c_.Q_Itens;
    i.close();
    i.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setValue(c_.Q_NotaSaida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    i.open();
    c.L = kLinhaInicial + 1;
    for (i.first(); !i.eof(); i.next()) {
        const QString d = TextoEmUmaLinha(RemoveAcentos(i.fieldByName("DESCRICAO").asString()));
        QVariantHash linha{{S("CODIGO_PRODUTO"), i.fieldByName("CODIGO_PRODUTO").asString()},
                           {S("QUANTIDADE"), decimal(i.fieldByName("QUANTIDADE"))},
                           {S("VALOR_UNITARIO"), moeda(i.fieldByName("VALOR_UNITARIO"))},
                           {S("VALOR_TOTAL"), moeda(i.fieldByName("VALOR_TOTAL"))},
                           {S("PEDACO"), d.left(kPedacoDescricao)}};
        const FonteDados fonte = [&linha](const QString& coluna) { return linha.value(coluna); };
        const Condicoes condicoes{
            {S("quantidade"), [&linha] { return core::Decimal::fromVariant(linha.value(S("QUANTIDADE"))) != 0; }}};
        ImprimeMapa(p_, kItem, fonte, c.L, condicoes);
        // What lies past the last piece is not printed; a page may end between pieces.
        for (int k = 1; k < kPedacosDescricao && d.size() > k * kPedacoDescricao; ++k) {
            avanca(c);
            linha.insert(S("PEDACO"), d.mid(k * kPedacoDescricao, kPedacoDescricao));
            ImprimeMapa(p_, kPedaco, fonte, c.L);
        }
        ImprimeMapa(p_, kValores, fonte, c.L);
        avanca(c);
    }
    i.close();
}

void Execucao::observacao(CorridaLayout& c) const {
    const db::Field& campo = c_.Q_NotaSaida.fieldByName("OBSERVACOES_CORPO");
    if (campo.isNull()) return;
    const QString texto = campo.asString();
    bool antes = false;
    for (int k = 0; k < kPedacosObservacao; ++k) {
        QString pedaco = texto.mid(k * kPedacoObservacao, kPedacoObservacao);
        if (k == 0) pedaco = pedaco.trimmed();
        if (pedaco.isEmpty()) continue;
        if (antes) ++c.L;
        ImprimeTextoQuebrado(p_, pedaco, c.L, kColunaObservacao);
        antes = true;
    }
}

void Execucao::imprimeNota(const DescricaoLayout& d) {
    db::Query& t = c_.Q_Tributacao;
    nota_ = [this](const QString& coluna) { return campoNota(coluna); };
    DadosLayout dados;
    dados.campos.insert(S("nota"), nota_);
    // An invoice without its ISS row prints zero taxes.
    dados.campos.insert(S("totais"), [this, &t](const QString& coluna) -> QVariant {
        if (coluna == QLatin1String("VALOR_TOTAL")) return decimal(c_.Q_NotaSaida.fieldByName("VALOR_TOTAL"));
        return t.eof() ? QVariant::fromValue(core::Decimal()) : decimal(t.fieldByName(coluna));
    });
    dados.ganchos.insert(S("itens"), [this](CorridaLayout& c) { itens(c); });
    dados.ganchos.insert(S("observacao"), [this](CorridaLayout& c) { observacao(c); });
    dados.ganchos.insert(S("tributacao"), [this, &t](CorridaLayout&) {
        t.close();
        t.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
            .setValue(c_.Q_NotaSaida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        t.open();
        t.first();
    });
    ImprimeDescricao(p_, d, dados);
    t.close();
}

void Execucao::imprime() {
    const DescricaoLayout& d = formulario();
    db::Query& n = c_.Q_NotaSaida;
    n.close();
    n.open();
    n.first();
    while (!n.eof()) {
        imprimeNota(d);
        compostas.push_back(n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        n.next();
        if (!n.eof()) p_.Novapagina();
    }
    n.close();
}

// The fiscal documents of the composed invoices marked issued, all or none.
void marcaEmitidas(const QString& base, const std::vector<QVariant>& notas) {
    db::Database* banco = db::Database::find(base);
    if (!banco) throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(base));
    db::Transaction transacao(*banco);
    db::Query q(base);
    q.sql().setLines({QStringLiteral(" UPDATE zelta_nfe.nota_fiscal t"), QStringLiteral("    SET t.situacao = 'A' "),
                      QStringLiteral("  WHERE t.id_nota_fiscal in (  SELECT s.id_nota_fiscal "),
                      QStringLiteral("                                 FROM zelta_mat.nota_saida s  "),
                      QStringLiteral("                                WHERE s.sequencial_nota_saida = "
                                     ":sequencial_nota_saida ) ")});
    for (const QVariant& seq : notas) {
        q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(seq);
        q.execSql();
    }
    transacao.commit();
}

// Ends the job; the composed invoices are marked if (and only once) it prints.
void fechaMarcando(print::RDprint& p, const QString& base, const std::vector<QVariant>& notas) {
    const std::function<void()> anterior = p.OnImpresso;
    auto pendentes = std::make_shared<std::vector<QVariant>>(notas);
    p.OnImpresso = [base, pendentes, anterior] {
        std::vector<QVariant> agora;
        agora.swap(*pendentes);
        if (!agora.empty()) marcaEmitidas(base, agora);
        if (anterior) anterior();
    };
    struct Restaura {
        print::RDprint& p;
        std::function<void()> anterior;
        ~Restaura() { p.OnImpresso = anterior; }
    } restaura{p, anterior};
    p.Fechar();
}

} // namespace

void AvisaSemJanelaNotaServico() { ui::Dialogs::messageDlg(kSemJanelaNotaServico, ui::mtWarning, ui::mbOK); }

void ImprimeNotaSaidaAvulsaServicoBreltons(const ConsultasNotaServico& consultas, print::RDprint& impressora) {
    AplicaDescricao(impressora, formulario());
    impressora.Abrir();
    if (!impressora.Setup()) {
        // The component dropped the job: nothing composed, nothing marked.
        impressora.Fechar();
        return;
    }
    Execucao execucao(consultas, impressora);
    const QString base = consultas.Q_NotaSaida.databaseName();
    try {
        execucao.imprime();
    } catch (...) {
        consultas.Q_NotaSaida.close();
        consultas.Q_Itens.close();
        consultas.Q_Tributacao.close();
        fechaMarcando(impressora, base, execucao.compostas);
        throw;
    }
    fechaMarcando(impressora, base, execucao.compostas);
}

} // namespace zelta::layouts
