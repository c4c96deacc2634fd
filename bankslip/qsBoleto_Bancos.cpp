// The slip layouts of single banks, each drawn as the default layout's
// differences.
#include "bankslip/qsBoleto_p.h"

namespace zelta {

using namespace boleto;

namespace {

// The three slip sections with their suffix and the offset of their grid.
struct SecaoDesenho {
    Band& banda;
    const char* sufixo;
    double dy;
};

std::vector<SecaoDesenho> fichas(TBoleto& b) {
    return {{b.QRSubDetail1, "", -2}, {b.QRFichaRegistro, "2", -4}, {b.bandDetalhe, "3", 0}};
}

TqsModeloBoleto modelo104() {
    TqsModeloBoleto m;
    m.alturaRecibo = 390;
    m.alturaCompensacao = 380;
    m.logos = {{QStringLiteral("104"), QStringLiteral("CAIXA"), QStringLiteral("imgNomeBanco"),
                QStringLiteral("imgNomeBanco2"), QStringLiteral("imgNomeBanco3"), QStringLiteral("imgNomeBancoEntrega")}};
    m.slotCIP = TqsModeloBoleto::SlotCIP::Nenhum;
    m.legendas = {{QStringLiteral("lblValorDescontoAbatimento"), QStringLiteral("(-) Desconto")},
                  {QStringLiteral("lblOutrasDeducoes"), QStringLiteral("(-) Outras Deduções/Abatimentos")},
                  {QStringLiteral("lblValorMoraMulta"), QStringLiteral("(+) Mora/Multa/Juros")}};
    m.extras = [](TBoleto& b) {
        Desenho recibo(b.QRSubDetail1, -2);
        // The heading carries the digitable line; the receipt's name moves to its foot.
        b.Controle(QStringLiteral("txtLinhaDigitavel")).visible = false;
        recibo.texto(QStringLiteral("txtLinhaDigitavel4"), 225, 16, 481, 19, QString(), arial(12), kCentro);
        ReportItem& nome = b.Controle(QStringLiteral("lblReciboSacado"));
        nome.rect = px(430, 309, 286, 12);
        nome.font = arial(8, true);
        nome.alignment = kDireita;
        recibo.memo(QStringLiteral("memSACCaixa"), 2, 311, 420, 44,
                    QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
                                   "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
                                   "Ouvidoria: 0800 725 7474\n"
                                   "caixa.gov.br"),
                    arial(6));
    };
    return m;
}

TqsModeloBoleto modelo021() {
    TqsModeloBoleto m;
    m.logos = {{QStringLiteral("021"), QStringLiteral("BANESTES"), QStringLiteral("imgNomeBancoBanestes1"),
                QStringLiteral("imgNomeBancoBanestes2"), QStringLiteral("imgNomeBancoBanestes3"),
                QStringLiteral("imgNomeBancoEntregaBanestes")}};
    m.nomeBanco = false;
    m.chaveASBACE = true;
    return m;
}

TqsModeloBoleto modeloSemRegistro() {
    TqsModeloBoleto m;
    m.alturaRecibo = 388;
    m.logos.clear();
    for (const TqsLogoBanco& l : LogosBancos())
        if (l.Codigo == QLatin1String("399") || l.Codigo == QLatin1String("356"))
            m.logos.push_back(l);
    m.slotCIP = TqsModeloBoleto::SlotCIP::Parcela;
    m.enderecoCedente = false;
    m.legendas = {
        {QStringLiteral("lblNomeCedente"), QStringLiteral("Cedente")},
        {QStringLiteral("lblAgenciaCodigoCedente"), QStringLiteral("Agência/Código do Cedente")},
        {QStringLiteral("lblSacado"), QStringLiteral("Sacado")},
        {QStringLiteral("lblReciboSacado"), QStringLiteral("Recibo do Sacado")},
        {QStringLiteral("lblDataDocumento"), QStringLiteral("Data de Emissão")},
        {QStringLiteral("lblUsoBanco"), QStringLiteral("Para Uso do Banco")},
        {QStringLiteral("lblInstrucoes"),
         QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)")},
    };
    m.extras = [](TBoleto& b) {
        for (const SecaoDesenho& s : fichas(b)) {
            Desenho d(s.banda, s.dy);
            const QString suf = QString::fromLatin1(s.sufixo);
            d.legenda(QStringLiteral("lblSacadoCPFCGC") + suf, 514, 254, 195, QStringLiteral("CPF/CNPJ do Sacado"));
            d.texto(QStringLiteral("lblCNR") + suf, 430, 6, 286, 10, QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"),
                    arial(6, true), kDireita);
        }
        // The payee's address sits under the payer receipt's grid.
        Desenho recibo(b.QRSubDetail1, -2);
        recibo.texto(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), 2, 311, 420, 10, QString(), arial(6));
        recibo.texto(QStringLiteral("txtCedenteCEPEstado"), 2, 322, 420, 10, QString(), arial(6));
    };
    return m;
}

} // namespace

TBoleto104::TBoleto104() : TBoleto(modelo104()) {}
TBoleto021::TBoleto021() : TBoleto(modelo021()) {}
TBoletoSemRegistro::TBoletoSemRegistro() : TBoleto(modeloSemRegistro()) {}

} // namespace zelta
