-- Correction letter 12501 (demo/55) as the authority holds it: the event
-- signed by the issuer's certificate, which it carries, beside the
-- authority's registration.
UPDATE ZELTA_NFE.NOTA_FISCAL_CCE
   SET XML = '<?xml version="1.0" encoding="UTF-8"?><procEventoNFe versao="1.00" xmlns="http://www.portalfiscal.inf.br/nfe"><evento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><infEvento Id="ID1101104125122741586300026755001000004321114321000701"><cOrgao>41</cOrgao><tpAmb>2</tpAmb><CNPJ>27415863000267</CNPJ><chNFe>41251227415863000267550010000043211143210007</chNFe><dhEvento>2025-12-17T15:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao="1.00"><descEvento>Carta de Correcao</descEvento><xCorrecao>Endereco de entrega: Av. Parana, 3120, doca 4.</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.</xCondUso></detEvento></infEvento><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/><SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#ID1101104125122741586300026755001000004321114321000701"><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/><Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms><DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>FGLUhh/3ed2fB1hfh7ORQ9X+5Mo=</DigestValue></Reference></SignedInfo><SignatureValue>HVQFMXWbzrfWZx6alde/U413TKuv2YzXpOxaSSN4iNtFk1bYYG/WQWIox9DJ4hne
sc96FjZwHTmpdoDYvyYizCHMaM6XOt2c4ENt5jmY8rBabynW7f8TFd40U6WTJA4u
gSnQ43Uxjvtv65Cm8VrY0fwiFizOXdiW404TGYsId9M+3FBU7Wj1MgLqtkqyYPhA
MEU+1y52Wro70ewiTSXUJhdbF+M2ovik/gmfsTU/uIHlFLALM3o6R3ztFFktBUBp
24ThFav9BlUhZAHgVRDleehuC9YofNwPzbjuyyLUcYCKgdDHfk7p1jvuXJnyVhp8
AoNLHN1TLBBnjJcNLCtnbg==</SignatureValue><KeyInfo><X509Data><X509Certificate>MIIC8zCCAdsCAQEwDQYJKoZIhvcNAQELBQAwNTEzMDEGA1UEAwwqRlJJR09SSUZJ
Q08gU0VSUkEgQVpVTCBMVERBOjExMjIyMzMzMDAwMTgxMB4XDTI2MTIyODA3MjUy
MFoXDTM2MTIyNjA3MjUyMFowNTEzMDEGA1UEAwwqRlJJR09SSUZJQ08gU0VSUkEg
QVpVTCBMVERBOjExMjIyMzMzMDAwMTgxMIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8A
MIIBCgKCAQEAoo0EoQDIDll/uVH0QJWKY5jkVIIhZRB0OH4IPDNMPgewhrToTHbp
ma/mNInakxL/j7ab9e3xr0D3p4IHf64dRF8yVj3Nqkx90gqha3iJzPFZ1o19fEvI
4Wq2jm8fMQ+3VQ9e1bl53k669m64j6CdFQ/76EQzznCOPoQalJ7ntdsq4e120s6V
SOGXB/SgCKGywT2cvpn+bqPyfW8N8xxhe+u5KAVKToHAuxXv/FO+gyZFVCNV1FE1
e5XvuP+HenKIiPcMA/hpa9zclj/OsxVytA5U7JK/kM3KJ9dHArANvm+tfHqiD3Zu
7V7yeaXGFZhWZtpELDbqFD0YQjKVP2JJyQIDAQABoxMwETAPBgNVHRMBAf8EBTAD
AQH/MA0GCSqGSIb3DQEBCwUAA4IBAQBjE4qBdY2n4UZJwBtMVj7lJeiX78eY+Ujz
mvzmTRGy7J2TcACN0Ylt2j5P9rbxwk07zhjMMJdyc4cYHwsT2PFVnVzSb81rAv3h
hEoIj+dvZZEa8Xm3UE4kUC/PySpn9GSBu6L+uqri+MEMIwiAuTldQwOGBp84tV0V
wz6gxYu++7yg6GdpQ2fsTFT5cwxyJ0kwBGLfGeizmXi+OMAQ8TU/cd+5kMYiLNK0
JJESoxMTJ6NhpXBaeOJSdavIuTNKrpdFTbnmdzr8IQHyOKp4a5KUuQCRXNUw+HHs
GIOwXK/bXiKvVW0vntyA1PpPMqH4iivr3RrTOBdDspv269rrJgUH
</X509Certificate></X509Data></KeyInfo></Signature></evento><retEvento versao="1.00"><infEvento><tpAmb>2</tpAmb><verAplic>PR-NFE</verAplic><cOrgao>41</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>41251227415863000267550010000043211143210007</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2025-12-17T15:00:04-03:00</dhRegEvento><nProt>141250007000081</nProt></infEvento></retEvento></procEventoNFe>'
 WHERE ID_NOTA_FISCAL_CCE = 12501;
