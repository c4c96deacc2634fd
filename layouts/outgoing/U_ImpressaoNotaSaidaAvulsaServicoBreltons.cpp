// The Breltons service-invoice form: header, service rows in pieces of 84
// characters, the body note and the ISS totals, and the issued mark written
// once the job reaches the printer.
#include "layouts/outgoing/U_ImpressaoNotaSaidaAvulsaServicoBreltons.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/LayoutKit.h"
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

const QString kDinheiro = QStringLiteral("###,###,##0.00");
const QString kQuantidade = QStringLiteral("00#.###");
// The header prints from this line on; the items start on line 22.
constexpr int kLinhaCabecalho = 46;
constexpr int kPrimeiraItem = 22;
constexpr int kLinhaObservacao = 47;
constexpr int kLinhaTotais = 54;
constexpr int kPedaco = 84;
constexpr int kPedacos = 4;
constexpr int kPedacoObservacao = 140;

QVariant decimal(const db::Field& f) { return QVariant::fromValue(f.asDecimal()); }
// Item values are currency: four places before they are formatted.
QVariant moeda(const db::Field& f) { return QVariant::fromValue(core::Decimal(f.asDecimal().toMoney())); }

class Execucao {
public:
    Execucao(const ConsultasNotaServico& c, print::RDprint& p) : c_(c), p_(p) {}

    void imprime();

private:
    void cabecalho();
    void itens();
    void observacao();
    void totais();

    const ConsultasNotaServico& c_;
    print::RDprint& p_;
    int L = 0;
    bool cabecalhoImpresso_ = false;

public:
    std::vector<QVariant> compostas;
};

void Execucao::cabecalho() {
    if (L < kLinhaCabecalho) return;
    db::Query& n = c_.Q_NotaSaida;
    if (!n.eof() && cabecalhoImpresso_) p_.Novapagina();
    const QString cnpj = n.fieldByName("CNPJ_CLIENTE").asString();
    const QString documento = n.fieldByName("TIPO_PESSOA").asString() == u"J" ? PictureCnpj(cnpj) : PictureCpf(cnpj);
    p_.ImpF(13, 2, AlinhaEsquerda(n.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(), 30), normal);
    p_.ImpF(13, 42, n.fieldByName("CODIGO_NATUREZA_OPERACAO").asString(), normal);
    p_.ImpF(13, 60, n.fieldByName("DATA_EMISSAO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")), normal);
    p_.ImpF(13, 140, n.fieldByName("NOTA_SAIDA").asString(), comp17);
    p_.ImpF(16, 13, n.fieldByName("NOME_CLIENTE").asString(), normal);
    p_.ImpF(17, 13, n.fieldByName("ENDERECO_CLIENTE").asString(), normal);
    p_.ImpF(17, 100, n.fieldByName("CIDADE_CLIENTE").asString(), normal);
    p_.ImpF(17, 150, n.fieldByName("UF_CLIENTE").asString(), normal);
    p_.ImpF(18, 13, documento, normal);
    p_.ImpF(18, 75, n.fieldByName("INSCRICAO_ESTADUAL_CLIENTE").asString(), normal);
    L = kPrimeiraItem;
}

void Execucao::itens() {
    db::Query& i = c_.Q_Itens;
    i.close();
    i.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setValue(c_.Q_NotaSaida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    i.open();
    L = kPrimeiraItem;
    for (i.first(); !i.eof(); i.next()) {
        const QString d = TextoEmUmaLinha(RemoveAcentos(i.fieldByName("DESCRICAO").asString()));
        p_.ImpF(L, 1, AlinhaDireita(i.fieldByName("CODIGO_PRODUTO").asString(), 7), normal);
        const core::Decimal quantidade = i.fieldByName("QUANTIDADE").asDecimal();
        if (quantidade != 0)
            p_.ImpF(L, 20, AlinhaDireita(Picture(kQuantidade, QVariant::fromValue(quantidade)), 7), normal);
        p_.ImpF(L, 31, AlinhaEsquerda(d.left(kPedaco), kPedaco), normal);
        // Each further piece on the next line (a page may end between them);
        // what lies past the fourth piece is not printed.
        for (int k = 1; k < kPedacos && d.size() > k * kPedaco; ++k) {
            ++L;
            cabecalho();
            p_.ImpF(L, 31, d.mid(k * kPedaco, kPedaco), normal);
        }
        p_.ImpF(L, 124, AlinhaDireita(Picture(kDinheiro, moeda(i.fieldByName("VALOR_UNITARIO"))), 10), normal);
        p_.ImpF(L, 150, AlinhaDireita(Picture(kDinheiro, moeda(i.fieldByName("VALOR_TOTAL"))), 10), normal);
        ++L;
        cabecalho();
    }
    i.close();
}

void Execucao::observacao() {
    if (L < kLinhaObservacao) L = kLinhaObservacao;
    const db::Field& campo = c_.Q_NotaSaida.fieldByName("OBSERVACOES_CORPO");
    if (campo.isNull()) return;
    const QString texto = campo.asString();
    bool antes = false;
    for (int k = 0; k < 3; ++k) {
        QString pedaco = texto.mid(k * kPedacoObservacao, kPedacoObservacao);
        if (k == 0) pedaco = pedaco.trimmed();
        if (pedaco.isEmpty()) continue;
        if (antes) ++L; // one line below where the piece before ended
        ImprimeTextoQuebrado(p_, pedaco, L, 2);
        antes = true;
    }
}

void Execucao::totais() {
    if (L < kLinhaTotais) L = kLinhaTotais;
    db::Query& t = c_.Q_Tributacao;
    t.close();
    t.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setValue(c_.Q_NotaSaida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    t.open();
    t.first();
    const bool tem = !t.eof();
    auto valor = [&](const char* coluna) {
        return tem ? decimal(t.fieldByName(coluna)) : QVariant::fromValue(core::Decimal());
    };
    p_.ImpF(L, 30, AlinhaDireita(Picture(kDinheiro, valor("BASE_CALCULO")), 7), normal);
    p_.ImpF(L, 48, AlinhaDireita(Picture(kQuantidade, valor("ALIQUOTA")), 7), normal);
    p_.ImpF(L, 79, AlinhaDireita(Picture(kDinheiro, valor("IMPOSTO_DEBITADO")), 10), normal);
    p_.ImpF(L, 150, AlinhaDireita(Picture(kDinheiro, decimal(c_.Q_NotaSaida.fieldByName("VALOR_TOTAL"))), 10), normal);
    t.close();
}

void Execucao::imprime() {
    db::Query& n = c_.Q_NotaSaida;
    n.close();
    n.open();
    n.first();
    cabecalhoImpresso_ = false;
    while (!n.eof()) {
        L = 55;
        cabecalho();
        cabecalhoImpresso_ = true;
        itens();
        observacao();
        totais();
        compostas.push_back(n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        n.next();
        if (!n.eof()) p_.Novapagina();
        cabecalhoImpresso_ = false;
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
    AplicaPagina(impressora, {64, 165, print::Oito, print::S20cpp, true});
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
